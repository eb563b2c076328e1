#pragma once
// Turns a horizontal sweep of the finger into one page of its strip: once the finger has moved a
// fifth of the screen's width sideways the button it started on lets go without a click, and the
// strip steps one page (the finger pulling in the next page: to the left, or to the right when
// the pages read from right to left). A short touch stays a tap. Only a
// sweep that begins on the empty page or in one of its areas (the strip, its arrows) counts, not
// one on a panel over the page.
#include "engine/core/Component.h"
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/navigation/Swiping.h"

namespace yapboz {

class ParmakKaydirma : public engine::Component {
public:
    engine::Ref<Swiping> swiping;
    std::vector<engine::Ref<engine::Object>> alanlar;  // where a sweep may begin
    float esik = 0.2f;  // share of the screen's width that makes a swipe

    void Update() override;
    void OnDisable() override { basili_ = false; }

private:
    bool basili_ = false;   // a touch that may still become a swipe
    float baslangicX_ = 0;  // where it began, screen pixels
};

}  // namespace yapboz
