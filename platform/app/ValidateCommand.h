#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace rd {

// `raildrive validate`: reads every scene of the list, builds it headless and runs the scene
// checks that component types declare. Each problem is one line naming the file, the place and
// the reason.
class ValidateCommand {
public:
    static int run(const std::string& assetsDir, std::ostream& out);
    // The problems of one scene (read, build and checks), for tests.
    static std::vector<std::string> checkScene(const std::string& name);
};

} // namespace rd
