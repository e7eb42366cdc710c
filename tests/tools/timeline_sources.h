// The stages' timeline sources, as the build compiles them into data files.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string TimelineSourcePath(int stage)
{
    return std::string(ZV_TEST_DATA_DIR) + "/../../data/timelines/stage" + (stage < 10 ? "0" : "") +
           std::to_string(stage) + ".txt";
}

// The whole text file, or "" when it cannot be read.
inline std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
