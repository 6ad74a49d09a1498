/*
 * Gives each lose reason a registered name and a sentence for the player, the latter by a search
 * through a small table.
 */
#include "game/run/LoseReason.h"

#include "platform/core/TypeRegistry.h"

#include <utility>

// The names stand in the enumerators' order, so a new reason goes at the same position in both
// lists.
RD_ENUM(LoseReason, "Unknown", "CrossingTrain", "HitLoad", "Crashed", "Fell", "Derailed", "OutOfTime",
        "RivalFirst", "Buffers");

std::string loseReasonText(LoseReason reason) {
    static constexpr std::pair<LoseReason, const char*> kTexts[] = {
        {LoseReason::CrossingTrain, "You crashed into a crossing train."},
        {LoseReason::HitLoad, "You hit the load on the line."},
        {LoseReason::Crashed, "You crashed into the block on the line."},
        {LoseReason::Fell, "You fell from the broken bridge."},
        {LoseReason::Derailed, "Your train came off the rails."},
        {LoseReason::OutOfTime, "Out of time."},
        {LoseReason::RivalFirst, "The rival was first at the finish."},
        {LoseReason::Buffers, "You ran into the buffers at the end of the line."},
    };
    for (const auto& [known, text] : kTexts)
        if (known == reason) return text;
    // Unknown has no row in the table, so it ends here, as does a value outside the enum.
    return "The run is over.";
}
