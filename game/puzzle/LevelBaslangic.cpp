/*
 * Splits the opening between a coroutine that keeps time and Update, which moves the pieces. Start
 * records the authored positions and lays the pieces on their backs; Dagitma waits, then raises
 * the dagitma flag. Update calls LerpParca each frame until it reports arrival and the flag falls,
 * and Dagitma polls that flag before handing the pieces to DragKod and Yapisma.
 */
#include "game/puzzle/LevelBaslangic.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/puzzle/DragKod.h"
#include "game/puzzle/MainCameraComponents.h"
#include "game/puzzle/Yapisma.h"

namespace yapboz {
using namespace engine;

namespace {
void SetChildrenActive(Object& piece, bool active) {
    for (Object* child : piece.children()) child->SetActive(active);
}
}  // namespace

void LevelBaslangic::Start() {
    MainCameraComponents* controller = MainCameraController();
    if (!controller) throw std::runtime_error("no MainCameraComponents on the main camera");
    dagitma_hizi = controller->dagitma_hizi;
    // The targets have to be recorded before the next loop overwrites the positions with those of
    // the backs.
    for (const auto& parca : parcalar) {
        parcalarDagitikPos.push_back(parca->transform().position().xy());
        SetChildrenActive(*parca, false);
    }
    for (std::size_t i = 0; i < parca_backs.size(); ++i)
        parcalar.at(i)->transform().position(parca_backs[i]->transform().position());
    StartCoroutine(Dagitma());
}

Routine LevelBaslangic::Dagitma() {
    co_await WaitForSeconds(baslangic_bekleme_suresi);
    for (const auto& parca : parcalar) SetChildrenActive(*parca, true);
    dagitma = true;
    while (dagitma) co_await WaitForSeconds(kArrivalCheckSeconds);
    // Yapisma snaps a piece that is near its place, so enabling it before the flight ends would
    // fix pieces where they start.
    for (const auto& parca : parcalar) {
        parca->GetComponent<DragKod>()->enabled(true);
        parca->GetComponent<Yapisma>()->enabled(true);
        parca->AddComponent<BoxCollider2D>()->isTrigger = true;
    }
}

void LevelBaslangic::Update() {
    if (dagitma) dagitma = LerpParca();
}

bool LevelBaslangic::LerpParca() {
    const float step = dagitma_hizi * Time::deltaTime();
    for (std::size_t i = 0; i < parcalar.size(); ++i) {
        Transform& t = parcalar[i]->transform();
        t.position(MoveTowards(t.position(), Vec3(parcalarDagitikPos[i].x, parcalarDagitikPos[i].y, 0), step));
    }
    // Arrival is judged in the plane alone, and one late piece keeps the flight going for all.
    for (std::size_t i = 0; i < parcalar.size(); ++i)
        if ((parcalar[i]->transform().position().xy() - parcalarDagitikPos[i]).sqrMagnitude() >= kPositionEpsilonSqr)
            return true;
    return false;
}

}  // namespace yapboz
