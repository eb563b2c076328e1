/*
 * Builds the developer objects switched off and turns them on in Awake when the developer flag is
 * set. The numbering component then looks up the pieces by name, labels them and fills the lists
 * of the Space-key aid on its own object, which can afterwards move the pieces to their places.
 * Lists of objects are paired by index, and a pair with a missing side is skipped.
 */
#include "game/device/DeveloperAids.h"

#include <cstdio>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/pages/PageKit.h"
#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {
using namespace engine;

void DeveloperComponents::Awake() {
    if (!MainCameraComponents::developer) return;
    for (auto& o : objects)
        if (Object* obj = o.get()) obj->SetActive(true);
}

void TestKod::Update() {
    if (!Input::GetKeyDown(KeyCode::Space)) return;
    // Stops at the end of the shorter list, so unequal lengths leave the extra objects where they
    // are.
    for (std::size_t i = 0; i < target.size() && i < current.size(); ++i)
        if (Object* to = target[i].get(); to && current[i]) current[i]->transform().position(to->transform().position());
}

void HayvanYapimUntyEditor::Update() {
    // Runs on every update, so a fore that was moved or scaled by itself goes back to match its
    // partner.
    for (std::size_t i = 0; i < backs.size() && i < fores.size(); ++i) {
        Object* back = backs[i].get();
        Object* fore = fores[i].get();
        if (!back || !fore) continue;
        fore->transform().position(back->transform().position());
        fore->transform().localScale(back->transform().localScale());
    }
}

void ParcaNumaralari::Start() {
    TestKod* aid = GetComponent<TestKod>();
    for (std::size_t n = 1;; ++n) {
        const std::string number = " (" + std::to_string(n) + ")";
        Object* piece = Object::Find("parca" + number);
        // Pieces must be numbered from 1 without gaps: if "parca (4)" is missing, "parca (5)" gets
        // no number.
        if (!piece) break;
        Object* label = Object::Create("numara", piece);
        auto* text = label->AddComponent<Text>();
        text->text(std::to_string(n));
        text->fontSize = 90;
        text->color = {1, 1, 0.3f, 1};
        text->outlineWidth = 0.08f;
        text->sortingOrder = 120;
        if (aid) {
            aid->current.push_back(piece);
            // Pushed even when the lookup finds nothing, so that a piece and its place keep the
            // same index in both lists.
            aid->target.push_back(Object::Find("back" + number));
        }
    }
}

void KareSuresi::Update() {
    elapsed_ += Time::deltaTime();
    Text* text = yazi.get();
    // elapsed_ starts at 1, so the first update with a text writes at once; later writes are at
    // least 0.25 seconds apart.
    if (!text || elapsed_ < 0.25f) return;
    elapsed_ = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f ms", Time::smoothDeltaTime() * 1000.0f);
    text->text(buf);
}

Object* MakeDeveloperComponents() {
    Object* root = Object::Create("DeveloperComponents");
    auto* developer = root->AddComponent<DeveloperComponents>();

    Object* numbers = Object::Create("parca_numaralari", root);
    numbers->AddComponent<TestKod>();
    numbers->AddComponent<ParcaNumaralari>();
    numbers->SetActive(false);

    Object* readout = pages::MakeCanvas("kare_suresi", 50);
    readout->SetParent(root, false);
    // Top middle, clear of the corner buttons.
    Object* box = pages::Box("sure", readout, pages::anchor::kTop, {0, -60}, {420, 90});
    Text* label = pages::Label(box, "", 56, pages::kWhite);
    label->outlineWidth = 0.06f;
    label->outlineColor = pages::kInk;
    readout->AddComponent<KareSuresi>()->yazi = label;
    readout->SetActive(false);

    // Awake switches on just what this list holds, so a new aid that starts inactive has to be
    // added here.
    developer->objects = {numbers, readout};
    return root;
}

}  // namespace yapboz
