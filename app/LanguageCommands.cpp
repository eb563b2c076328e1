// Automation commands of the language room: the current language and its texts, the fonts of
// rich-text labels and the voice list.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "game/common/Language.h"
#include "game/language/Diller.h"
#include "game/language/Sesler.h"

namespace yapboz {
using namespace engine;

namespace {
// Labels are often hidden (the figure name shows only at the end), so inactive ones count too.
Object& AnyObjectNamed(ScriptRunner& runner, const std::string& name) {
    if (Object* o = runner.AnyObject(name)) return *o;
    throw ScriptError("no object named \"" + name + "\"");
}

RichText& RichLabel(ScriptRunner& runner, const std::string& name) {
    auto* label = AnyObjectNamed(runner, name).GetComponent<RichText>();
    if (!label) throw ScriptError("\"" + name + "\" has no rich-text label");
    return *label;
}

std::string FontName(const RichText& label) { return label.font() ? label.font()->name : "none"; }

// The resource path a clip was loaded from ("Sesler/Arabic/Hayvanlar/aslan"), or "none".
std::string ClipPath(const DilSesDosyalari& entry) {
    AudioSource* player = entry.ses_dosyasi.get();
    if (!player || !player->clip) return "none";
    std::filesystem::path file = std::filesystem::path(player->clip->file).lexically_relative(Resources::root());
    return file.replace_extension().generic_string();
}

std::string Length(const DilSesDosyalari& entry) {
    AudioSource* player = entry.ses_dosyasi.get();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", player && player->clip ? player->clip->length : 0.0);
    return buf;
}

std::string Shown(const std::string& name) { return name.empty() ? "\"\"" : name; }

std::string Lookup(const Sozluk& dict, const std::string& key) {
    auto it = dict.find(key);
    return it == dict.end() ? "(missing)" : it->second;
}

ScriptRunner::Validator LanguageName() {
    return [](const ScriptRunner::Args& a) -> std::string {
        Language l;
        if (a.size() != 1) return "takes one language name";
        return ParseLanguage(a[0], l) ? std::string() : "not a language: " + a[0];
    };
}

ScriptRunner::Validator OnOff(std::size_t before) {
    return [before](const ScriptRunner::Args& a) -> std::string {
        if (a.size() != before + 1 || (a.back() != "on" && a.back() != "off")) return "ends with on or off";
        return {};
    };
}
}  // namespace

void AddLanguageCommands(ScriptRunner& runner) {
    ScriptRunner* r = &runner;
    auto one = ArgCount(1, 1);
    auto two = ArgCount(2, 2);

    // What the flag control does when the child picks another language.
    runner.AddCommand("language", LanguageName(), [r](const ScriptRunner::Args& a) {
        ParseLanguage(a[0], Diller::language);
        Prefs::SetString("dil", a[0]);
        try {
            Diller::DilDosyasiAl();
        } catch (const std::exception& e) {
            // As under the flag control's button: the error is logged and no label is told.
            Log::Error(std::string("DilSecim.DilDegistir: ") + e.what());
            r->Frame();
            return;
        }
        Object* holder = r->engine().FindWithTag(Diller::kTag);
        Diller* diller = holder ? holder->GetComponent<Diller>() : nullptr;
        if (!diller) throw ScriptError("no language manager tagged \"" + std::string(Diller::kTag) + "\"");
        diller->OnLanguageCahnged();
        r->Frame();
    });
    // Makes a hidden label show, for screenshots of what the end of a puzzle shows.
    runner.AddCommand("show label", one, [r](const ScriptRunner::Args& a) {
        Object& o = AnyObjectNamed(*r, a[0]);
        for (Object* p = &o; p; p = p->parent()) p->SetActive(true);
        if (auto* label = o.GetComponent<Text>()) label->enabled(true);
        r->Frame();
    });

    runner.AddCommand("print language", ArgCount(0, 0), [r](const ScriptRunner::Args&) {
        r->out() << "language: " << Name(Diller::language) << " " << Diller::language_code << "\n";
    });
    runner.AddCommand("print figure", one, [r](const ScriptRunner::Args& a) {
        r->out() << "figure " << a[0] << ": " << Lookup(Diller::yapboz_dict, a[0]) << "\n";
    });
    runner.AddCommand("print ui", one, [r](const ScriptRunner::Args& a) {
        r->out() << "ui " << a[0] << ": " << Lookup(Diller::ui_dict, a[0]) << "\n";
    });
    runner.AddCommand("print font", one, [r](const ScriptRunner::Args& a) {
        RichText& label = RichLabel(*r, a[0]);
        r->out() << "font " << a[0] << ": " << FontName(label) << (label.isRightToLeftText() ? " rtl" : " ltr") << "\n";
    });
    runner.AddCommand("print voices", ArgCount(0, 0), [r](const ScriptRunner::Args&) {
        r->out() << "voices: " << Sesler::ses_dosyalari.size() << "\n";
        for (const auto& entry : Sesler::ses_dosyalari)
            r->out() << "voice " << Shown(entry.ses_adi) << ": " << ClipPath(entry)
                     << (ClipPath(entry) == "none" ? "" : " " + Length(entry)) << "\n";
    });

    runner.AddCommand("expect language", LanguageName(), [r](const ScriptRunner::Args& a) {
        r->Expect(Name(Diller::language) == a[0]);
    });
    runner.AddCommand("expect font", two, [r](const ScriptRunner::Args& a) {
        r->Expect(FontName(RichLabel(*r, a[0])) == a[1]);
    });
    runner.AddCommand("expect rtl", OnOff(1), [r](const ScriptRunner::Args& a) {
        r->Expect(RichLabel(*r, a[0]).isRightToLeftText() == (a[1] == "on"));
    });
    // The label shows the figure name of that key in the current language.
    runner.AddCommand("expect figure", two, [r](const ScriptRunner::Args& a) {
        auto* label = AnyObjectNamed(*r, a[0]).GetComponent<Text>();
        auto it = Diller::yapboz_dict.find(a[1]);
        r->Expect(label && it != Diller::yapboz_dict.end() && label->text() == it->second);
    });
    runner.AddCommand("expect voices", Counts(1, 0, kMaxScriptCount), [r](const ScriptRunner::Args& a) {
        r->Expect(Sesler::ses_dosyalari.size() == static_cast<std::size_t>(ScriptRunner::Count(a[0], 0, kMaxScriptCount).value()));
    });
    // The first entry of that name plays the clip at that resource path ("none": no clip).
    runner.AddCommand("expect voice", two, [r](const ScriptRunner::Args& a) {
        const DilSesDosyalari* entry = FindSes(a[0]);
        r->Expect(entry && ClipPath(*entry) == a[1]);
    });
}

}  // namespace yapboz
