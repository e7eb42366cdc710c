// zv_timeline_compiler compile SOURCE.txt OUTPUT.dat
// zv_timeline_compiler decompile INPUT.dat [STAGE] OUTPUT.txt
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "timeline_compiler/timeline_source.h"

namespace {

// Opens in binary mode so bytes come through untranslated, then copies the whole stream buffer
// into the string. It returns false only when the file cannot be opened; a read that fails after
// opening is not reported.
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

// Truncates any existing file. The stream's state after the write decides the result, so a file
// that cannot be opened shows up as false here too.
bool WriteWhole(const char* path, const void* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// Exit code 2 marks a malformed command line; 1 is kept for files that cannot be read or written
// and for content that fails.
int Usage()
{
    std::fprintf(stderr,
                 "usage: zv_timeline_compiler compile SOURCE.txt OUTPUT.dat\n"
                 "       zv_timeline_compiler decompile INPUT.dat [STAGE] OUTPUT.txt\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return Usage();
    }
    const std::string command = argv[1];
    // Compile takes exactly a source and an output path; any other argument count falls through to
    // Usage at the end.
    if (command == "compile" && argc == 4) {
        std::string source;
        if (!ReadWhole(argv[2], source)) {
            std::fprintf(stderr, "zv_timeline_compiler: cannot read %s\n", argv[2]);
            return 1;
        }
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        // The stage comes back from the source's stage line but is not used here: the written
        // image holds only the entries, with no stage in it.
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
    // The stage comes from the command line or else from the input's name
    // (data03.dat is stage 3).
    if (command == "decompile" && (argc == 4 || argc == 5)) {
        const char* input = argv[2];
        // The output is always the last argument: argv[3] with four arguments, argv[4] with five.
        const char* output = argv[argc - 1];
        int stage = 0;
        if (argc == 5) {
            char* end = nullptr;
            const long n = std::strtol(argv[3], &end, 10);
            // strtol on an empty word leaves end at its terminator, so the empty case needs its
            // own test. Trailing characters are refused too: "7x" stops at 'x'.
            if (*argv[3] == '\0' || *end != '\0' || n < 1 || n > 99) {
                std::fprintf(stderr, "zv_timeline_compiler: bad stage \"%s\"\n", argv[3]);
                return 2;
            }
            stage = static_cast<int>(n);
        } else {
            // Returns 0 when the name is not of the dataNN.dat or stageNN.txt form.
            stage = TimelineStageOfFileName(input);
            if (stage == 0) {
                std::fprintf(stderr, "zv_timeline_compiler: %s does not name its stage (dataNN.dat); give it\n",
                             input);
                return 2;
            }
        }
        std::string raw;
        if (!ReadWhole(input, raw)) {
            std::fprintf(stderr, "zv_timeline_compiler: cannot read %s\n", input);
            return 1;
        }
        std::vector<unsigned char> bytes(raw.begin(), raw.end());
        std::string text;
        std::string error;
        // The result tells whether the text compiles back to the same entries. The text stays
        // empty only when the image could not be read or the stage has no table.
        const bool same = DecompileTimelineImage(bytes, stage, output, text, error);
        if (text.empty()) {
            std::fprintf(stderr, "%s: %s\n", input, error.c_str());
            return 1;
        }
        if (!WriteWhole(output, text.data(), text.size())) {
            std::fprintf(stderr, "zv_timeline_compiler: cannot write %s\n", output);
            return 1;
        }
        // Written all the same, so that it can be put right by hand.
        if (!same) {
            std::fprintf(stderr, "%s: written, but it does not compile back to %s: %s\n", output, input,
                         error.c_str());
            return 1;
        }
        return 0;
    }
    // Any other command, or a wrong argument count for a known one.
    return Usage();
}
