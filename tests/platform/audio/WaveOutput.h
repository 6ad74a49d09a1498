#pragma once

#include <filesystem>

namespace rd::test {

// Points OpenAL Soft, for this test process, at its wave-file writer, so that what a device
// plays can be read back: returns the file it writes, finished when the device closes. OpenAL
// reads its configuration once per process, so every test that opens an OpenAL device calls this
// before opening it.
std::filesystem::path waveOutputFile();

} // namespace rd::test
