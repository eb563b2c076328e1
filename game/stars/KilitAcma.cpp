#include "game/stars/KilitAcma.h"

#include "engine/io/Prefs.h"
#include "game/stars/KilitliButonlar.h"
#include "game/stars/PlayerStats.h"

namespace yapboz {

void KilidiAc(const std::string& kilitAdi, int fiyat, const std::function<void()>& arada) {
    const int kalan = PlayerStats::Bounded(static_cast<long long>(PlayerStats::YildizCount()) - fiyat);
    engine::Prefs::Batch batch;
    KilitliButonlar::SaveButtonStatus(kilitAdi, true);
    try {
        if (arada) arada();
        PlayerStats::YildizCount(kalan);
    } catch (...) {
        // A listener failed after the lock was stored: the stars must still go with it.
        PlayerStats::yildizCount = kalan;
        PlayerStats::SaveYildizCount();
        throw;
    }
    PlayerStats::SaveYildizCount();
}

}  // namespace yapboz
