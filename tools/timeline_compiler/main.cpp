// zv_timeline_compiler compile SOURCE.txt OUTPUT.dat
// zv_timeline_compiler decompile INPUT.dat STAGE OUTPUT.txt
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "timeline_compiler/timeline_source.h"

namespace {

bool ReadWhole(const char* path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool WriteWhole(const char* path, const void* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: zv_timeline_compiler compile SOURCE.txt OUTPUT.dat\n"
                 "       zv_timeline_compiler decompile INPUT.dat STAGE OUTPUT.txt\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return Usage();
    }
    const std::string command = argv[1];
    if (command == "compile" && argc == 4) {
        std::string source;
        if (!ReadWhole(argv[2], source)) {
            std::fprintf(stderr, "zv_timeline_compiler: cannot read %s\n", argv[2]);
            return 1;
        }
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        if (!CompileTimelineSource(source, argv[2], entries, stage, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::vector<unsigned char> bytes = TimelineFileImage(entries);
        if (!WriteWhole(argv[3], bytes.data(), bytes.size())) {
            std::fprintf(stderr, "zv_timeline_compiler: cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (command == "decompile" && argc == 5) {
        std::string raw;
        if (!ReadWhole(argv[2], raw)) {
            std::fprintf(stderr, "zv_timeline_compiler: cannot read %s\n", argv[2]);
            return 1;
        }
        std::vector<unsigned char> bytes(raw.begin(), raw.end());
        std::vector<TimelineEntry> entries;
        std::string error;
        if (!ReadTimelineFileImage(bytes, entries, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
            return 1;
        }
        std::string text = DecompileTimeline(entries, std::atoi(argv[3]));
        if (!WriteWhole(argv[4], text.data(), text.size())) {
            std::fprintf(stderr, "zv_timeline_compiler: cannot write %s\n", argv[4]);
            return 1;
        }
        return 0;
    }
    return Usage();
}
