#include "WaveOutput.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace rd::test {

namespace {

// The folder of this process's wave output, removed when the tests end.
struct WaveFolder {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("raildrive-audio-" + std::to_string(getpid()));
    std::filesystem::path output = folder / "heard.wav";

    WaveFolder() {
        std::filesystem::create_directories(folder);
        const auto config = folder / "alsoft.conf";
        // Mono 16-bit at 44.1 kHz without dither, so that levels and pitches read back exactly.
        std::ofstream(config)
            << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=44100\n"
               "dither=false\noutput-limiter=false\n[wave]\nfile="
            << output.string() << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
    }
    ~WaveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

std::filesystem::path waveOutputFile() {
    static const WaveFolder wave;
    return wave.output;
}

} // namespace rd::test
