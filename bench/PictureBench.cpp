/*
 * Times how long each set of built-in pictures takes to draw in full. One template serves all the
 * sets: the function that lists a set is its template argument, so each registration at the end
 * gets its own instance and a readable name.
 */
#include "game/content/pictures/AvatarPictures.h"
#include "game/content/pictures/FacePictures.h"
#include "game/content/pictures/IconPictures.h"
#include "game/content/pictures/IllustrationPictures.h"
#include "game/content/pictures/RewardPictures.h"

#include <benchmark/benchmark.h>

namespace {

// Drawing every picture of a set afresh, as the sprite library does on first use.
template <std::vector<rd::BuiltInPicture> (*list)()> void DrawPictureSet(benchmark::State& state) {
    // Fetched before the timed loop, so only the make() calls count.
    const std::vector<rd::BuiltInPicture> pictures = list();
    for (auto _ : state)
        for (const rd::BuiltInPicture& picture : pictures)
            benchmark::DoNotOptimize(picture.make());
    // Adds a rate in pictures per second, which lets sets of different sizes be compared.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pictures.size()));
}
BENCHMARK(DrawPictureSet<rd::AvatarPictures::list>)->Name("DrawSixAvatars")->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPictureSet<rd::RewardPictures::list>)
    ->Name("DrawRewardPictures")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPictureSet<rd::IllustrationPictures::list>)
    ->Name("DrawIllustrations")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPictureSet<rd::FacePictures::list>)
    ->Name("DrawButtonAndTileFaces")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPictureSet<rd::IconPictures::list>)->Name("DrawIcons")->Unit(benchmark::kMillisecond);

} // namespace
