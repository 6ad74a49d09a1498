/*
 * Moves settings between the panel's controls and the preference store. Enabling the panel loads
 * the stored volumes into their sliders, and from then on update copies the sliders back into the
 * store, so the store follows a drag without a save button. Sensitivity is written only when
 * SetSenstivity is called, and quality is changed by switching objects.
 */
#include "game/menus/SettingsManager.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

#include <string>

RD_COMPONENT(SettingsManager) {
    type.field("musicSlider", &SettingsManager::musicSlider)
        .field("soundSlider", &SettingsManager::soundSlider)
        .field("senstivitySlider", &SettingsManager::senstivitySlider)
        .field("High", &SettingsManager::High)
        .field("Low", &SettingsManager::Low)
        .operation("CloseBtnClick", &SettingsManager::CloseBtnClick)
        .operation("ClickHigh", &SettingsManager::ClickHigh)
        .operation("ClickLow", &SettingsManager::ClickLow)
        .operation("SetSenstivity", &SettingsManager::SetSenstivity)
        .operation("ChangeSound", &SettingsManager::ChangeSound)
        .operation("Init", &SettingsManager::Init)
        .operation("close_obj", &SettingsManager::close_obj);
    type.check([](const SettingsManager& settings, std::vector<std::string>& problems) {
        const std::pair<const char*, bool> required[] = {
            {"musicSlider", bool(settings.musicSlider)},
            {"soundSlider", bool(settings.soundSlider)},
            {"senstivitySlider", bool(settings.senstivitySlider)},
            {"High", bool(settings.High)},
            {"Low", bool(settings.Low)}};
        for (const auto& [field, set] : required)
            if (!set) problems.push_back(std::string(field) + " is not set");
    });
}

namespace {
constexpr double kCloseDelay = 0.5;
rd::PreferenceStore& prefs() {
    return rd::PreferenceStore::current();
}
} // namespace

void SettingsManager::onEnable() {
    // The panel needs running game time, since the delayed close counts on it.
    rd::Time::setTimeScale(1);
    // Both sliders must hold the stored volumes before the first update, which would otherwise
    // store whatever positions they had.
    soundSlider->setValue(prefs().getFloat("SoundVolume"));
    musicSlider->setValue(prefs().getFloat("MusicVolume"));
}

void SettingsManager::update() {
    ChangeSound();
}

void SettingsManager::ChangeSound() {
    prefs().setFloat("MusicVolume", musicSlider->value);
    prefs().setFloat("SoundVolume", soundSlider->value);
}

void SettingsManager::Init() {
    ChangeSound();
}

void SettingsManager::SetSenstivity() {
    prefs().setFloat("Senstivity", senstivitySlider->value);
    // Writes the store out at once, which the volumes, set on each update, do not ask for.
    prefs().flush();
}

void SettingsManager::ClickHigh() {
    // Activating the object is what applies the level, through the QualityLook it carries; exactly
    // one of the two stays on.
    High->setActive(true);
    Low->setActive(false);
}

void SettingsManager::ClickLow() {
    High->setActive(false);
    Low->setActive(true);
}

void SettingsManager::CloseBtnClick() {
    // The name must match the operation registered above. The panel stays open, and update keeps
    // storing the volumes, until the delay has passed.
    invoke("close_obj", kCloseDelay);
}

void SettingsManager::close_obj() {
    gameObject().setActive(false);
}
