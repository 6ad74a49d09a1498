/*
 * Registers the train record's fields and keeps its price in step with the preference store.
 */
#include "game/menus/TrainAttributes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

RD_RECORD(TrainAttributes) {
    type.field("TrainNumber", &TrainAttributes::TrainNumber)
        .field("TrainName", &TrainAttributes::TrainName)
        .field("PlayerObject", &TrainAttributes::PlayerObject)
        .field("Speed", &TrainAttributes::Speed)
        .field("Brake", &TrainAttributes::Brake)
        .field("Grip", &TrainAttributes::Grip)
        .field("Handling", &TrainAttributes::Handling)
        .field("Locked", &TrainAttributes::Locked)
        .field("TrainPrice", &TrainAttributes::TrainPrice)
        .field("CameraPos", &TrainAttributes::CameraPos)
        .field("CameraRot", &TrainAttributes::CameraRot)
        .field("NameContainer", &TrainAttributes::NameContainer)
        .field("NameText", &TrainAttributes::NameText);
}

int TrainAttributes::Price() {
    // The fallback is the field itself: with 500 from the scene and nothing stored this gives 500,
    // and after setPrice(0) it gives 0.
    TrainPrice = rd::PreferenceStore::current().getInt(priceKey(), TrainPrice);
    return TrainPrice;
}

void TrainAttributes::setPrice(int value) {
    TrainPrice = value;
    // This only sets the value; the caller commits the store, as the shop does after a purchase.
    rd::PreferenceStore::current().setInt(priceKey(), value);
}

std::string TrainAttributes::priceKey() const {
    // Number 3 gives "TPrice3"; with a different format, prices already stored would no longer be
    // found.
    return "TPrice" + std::to_string(TrainNumber);
}
