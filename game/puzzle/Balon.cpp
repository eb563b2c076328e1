#include "game/puzzle/Balon.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace yapboz {
using namespace engine;

void Balon::OnMouseDown() {
    Vec3 p = transform().position();
    Instantiate(patlama, p, 0);
    Instantiate(patlama_particle, p, 0);
    // An empty star list is a broken template: the tap ends here, logged, and the balloon stays.
    const Template& yildiz = yildizlar.at(static_cast<std::size_t>(Random::Range(0, static_cast<int>(yildizlar.size()))));
    Instantiate(yildiz, p, 0);
    Destroy(&gameObject());
}

}  // namespace yapboz
