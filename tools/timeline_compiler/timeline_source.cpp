#include "timeline_compiler/timeline_source.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

const TimelineEventName Stage1Events[] = {
    {1, "SoftObstacleA"},
    {2, "GroundTargetB"},
    {3, "GroundTargetA"},
    {4, "Gate"},
    {5, "SoftObstacleB"},
    {10, "DartersRight"},
    {11, "DartersLeft"},
    {12, "BendersRight"},
    {13, "BendersLeft"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "CornerSquad"},
    {20, "Boss"},
};

const TimelineEventName Stage2Events[] = {
    {1, "SoftObstacleA"},
    {2, "GroundTargetB"},
    {3, "GroundTargetA"},
    {4, "PostRow"},
    {5, "Post"},
    {10, "DartersRight"},
    {11, "DartersLeft"},
    {12, "BendersRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {20, "Boss"},
};

const TimelineEventName Stage3Events[] = {
    {1, "SoftObstacleA"},
    {2, "GroundTargetB"},
    {3, "Post"},
    {4, "PostRow"},
    {5, "ArmouredTargetA"},
    {10, "LowFlierLeft"},
    {11, "LowFlierCentre"},
    {12, "LowFlierRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearFlierA"},
    {17, "NearFlierB"},
    {18, "CarrierWithOrbiters"},
    {19, "FlierAtPoint"},
    {50, "Boss"},
};

const TimelineEventName Stage4Events[] = {
    {1, "CrawlerNest"},
    {2, "GroundTargetB"},
    {3, "BlinkingPost"},
    {4, "PostRow"},
    {5, "ArmouredTargetA"},
    {11, "HoppersLeft"},
    {12, "HoppersRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "Carrier"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {49, "CornerFour"},
    {50, "Boss"},
};

// Stage 5 shares stage 4's fliers (11 to 23) and names its walls by number.
const TimelineEventName Stage5Events[] = {
    {1, "Post"},
    {2, "WideGate"},
    {3, "WideGateLow"},
    {4, "WideGateHigh"},
    {5, "Wall05"},
    {6, "Wall06"},
    {7, "Wall07"},
    {8, "Wall08"},
    {9, "Wall09"},
    {10, "Wall10"},
    {11, "HoppersLeft"},
    {12, "HoppersRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "Carrier"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {24, "GlowingTrio"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "ScreenTrio"},
    {41, "Wall41"},
    {42, "Wall42"},
    {43, "Wall43"},
    {44, "Wall44"},
    {45, "Wall45"},
    {46, "Wall46"},
    {47, "Wall47"},
    {48, "Wall48"},
    {49, "CornerFour"},
    {50, "Boss"},
    {60, "GlowingCarrier"},
    {69, "RidersOuter"},
    {70, "RidersInner"},
};

// Codes a stage's handler knows but its timeline may not hold.
struct RefusedCode {
    int stage;
    int code;
    const char* why;
};

const RefusedCode RefusedCodes[] = {
    {4, 49, "its four enemies stop at depth 400 for good and the stage is never clear"},
    {5, 49, "its four enemies stop at depth 400 for good and the stage is never clear"},
};

template <int N>
constexpr TimelineStageCodes Table(int stage, const TimelineEventName (&events)[N], int bossCode)
{
    return TimelineStageCodes{stage, events, N, bossCode};
}

const TimelineStageCodes StageTables[] = {
    Table(1, Stage1Events, 20),
    Table(2, Stage2Events, 20),
    Table(3, Stage3Events, 50),
    Table(4, Stage4Events, 50),
    Table(5, Stage5Events, 50),
};

std::string Located(const std::string& file, int line, const std::string& reason)
{
    return file + ":" + std::to_string(line) + ": " + reason;
}

// A whole signed decimal word within 32 bits.
bool ParseInt(const std::string& word, int& value)
{
    if (word.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

const char* CodeName(const TimelineStageCodes& table, int code)
{
    for (int i = 0; i < table.eventCount; ++i) {
        if (table.events[i].code == code) {
            return table.events[i].name;
        }
    }
    return nullptr;
}

bool LookUpCode(const TimelineStageCodes& table, const std::string& word, int& code)
{
    for (int i = 0; i < table.eventCount; ++i) {
        if (word == table.events[i].name) {
            code = table.events[i].code;
            return true;
        }
    }
    return ParseInt(word, code) && CodeName(table, code) != nullptr;
}

} // namespace

const char* TimelineRefusal(int stage, int code)
{
    for (const RefusedCode& r : RefusedCodes) {
        if (r.stage == stage && r.code == code) {
            return r.why;
        }
    }
    return nullptr;
}

const TimelineStageCodes* FindTimelineStage(int stage)
{
    for (const TimelineStageCodes& t : StageTables) {
        if (t.stage == stage) {
            return &t;
        }
    }
    return nullptr;
}

bool CompileTimelineSource(const std::string& source, const std::string& fileName,
                           std::vector<TimelineEntry>& entries, int& stage, std::string& error)
{
    entries.assign(TimelineLength, TimelineEntry{0, 0, 0});
    std::vector<int> lineOfFrame(TimelineLength, 0);
    const TimelineStageCodes* table = nullptr;
    stage = 0;
    int previousFrame = -1;
    int bossLine = 0;
    std::istringstream in(source);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        std::string::size_type hash = text.find('#');
        if (hash != std::string::npos) {
            text.erase(hash);
        }
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string s; words >> s;) {
            w.push_back(s);
        }
        if (w.empty()) {
            continue;
        }
        if (w[0] == "stage") {
            if (table != nullptr) {
                error = Located(fileName, lineNumber, "a second stage line");
                return false;
            }
            if (w.size() != 2 || !ParseInt(w[1], stage)) {
                error = Located(fileName, lineNumber, "expected \"stage N\"");
                return false;
            }
            table = FindTimelineStage(stage);
            if (table == nullptr) {
                error = Located(fileName, lineNumber, "no event table for stage " + w[1]);
                return false;
            }
            continue;
        }
        if (table == nullptr) {
            error = Located(fileName, lineNumber, "the stage line must come before the first event");
            return false;
        }
        if (w[0].size() < 2 || w[0][0] != '@') {
            error = Located(fileName, lineNumber, "expected \"@frame code x y\", got \"" + w[0] + "\"");
            return false;
        }
        if (w.size() != 4) {
            error = Located(fileName, lineNumber, "expected \"@frame code x y\": " + std::to_string(w.size()) +
                                                       " words instead of 4");
            return false;
        }
        // "@+n" is n frames after the event on the line before.
        bool relative = w[0][1] == '+';
        int frame = 0;
        if (!ParseInt(w[0].substr(relative ? 2 : 1), frame) || (relative && frame < 0)) {
            error = Located(fileName, lineNumber, "bad frame \"" + w[0] + "\"");
            return false;
        }
        if (relative) {
            if (previousFrame < 0) {
                error = Located(fileName, lineNumber, "a relative frame needs an event before it");
                return false;
            }
            std::int64_t f = static_cast<std::int64_t>(previousFrame) + frame;
            frame = f > INT32_MAX ? INT32_MAX : static_cast<int>(f);
        }
        if (frame < 0 || frame > TimelineLastEventFrame) {
            error = Located(fileName, lineNumber, "frame " + std::to_string(frame) + " outside 0.." +
                                                       std::to_string(TimelineLastEventFrame));
            return false;
        }
        int code = 0;
        if (!LookUpCode(*table, w[1], code)) {
            error = Located(fileName, lineNumber,
                            "unknown event \"" + w[1] + "\" for stage " + std::to_string(stage));
            return false;
        }
        if (const char* why = TimelineRefusal(stage, code)) {
            error = Located(fileName, lineNumber, std::string(CodeName(*table, code)) + " (" + std::to_string(code) +
                                                       ") is not for stage " + std::to_string(stage) + ": " + why);
            return false;
        }
        // The controller plays nothing after the boss event: a second one never comes.
        if (code == table->bossCode && bossLine != 0) {
            error = Located(fileName, lineNumber, "a second " + std::string(CodeName(*table, code)) + " event; the " +
                                                       "first is on line " + std::to_string(bossLine));
            return false;
        }
        int x = 0;
        int y = 0;
        if (!ParseInt(w[2], x) || !ParseInt(w[3], y)) {
            error = Located(fileName, lineNumber, "x and y must be whole numbers");
            return false;
        }
        if (x < TimelineMinX || x > TimelineMaxX || y < TimelineMinY || y > TimelineMaxY) {
            error = Located(fileName, lineNumber,
                            "position (" + std::to_string(x) + ", " + std::to_string(y) + ") outside x " +
                                std::to_string(TimelineMinX) + ".." + std::to_string(TimelineMaxX) + ", y " +
                                std::to_string(TimelineMinY) + ".." + std::to_string(TimelineMaxY));
            return false;
        }
        if (lineOfFrame[frame] != 0) {
            error = Located(fileName, lineNumber, "frame " + std::to_string(frame) +
                                                       " already holds the event of line " +
                                                       std::to_string(lineOfFrame[frame]));
            return false;
        }
        lineOfFrame[frame] = lineNumber;
        entries[frame] = TimelineEntry{code, x, y};
        previousFrame = frame;
        if (code == table->bossCode) {
            bossLine = lineNumber;
        }
    }
    if (table == nullptr) {
        error = Located(fileName, lineNumber, "no stage line");
        return false;
    }
    if (bossLine == 0) {
        error = Located(fileName, lineNumber, "stage " + std::to_string(stage) + " has no " +
                                                   CodeName(*table, table->bossCode) + " event (" +
                                                   std::to_string(table->bossCode) + ")");
        return false;
    }
    return true;
}

std::vector<unsigned char> TimelineFileImage(const std::vector<TimelineEntry>& entries)
{
    std::vector<unsigned char> bytes(TimelineFileBytes, 0);
    for (int i = 0; i < TimelineLength && i < static_cast<int>(entries.size()); ++i) {
        const int words[3] = {entries[i].code, entries[i].x, entries[i].y};
        for (int k = 0; k < 3; ++k) {
            std::uint32_t u = static_cast<std::uint32_t>(words[k]);
            for (int b = 0; b < 4; ++b) {
                bytes[12 * i + 4 * k + b] = static_cast<unsigned char>(u >> (8 * b));
            }
        }
    }
    return bytes;
}

bool ReadTimelineFileImage(const std::vector<unsigned char>& bytes, std::vector<TimelineEntry>& entries,
                           std::string& error)
{
    if (bytes.size() != static_cast<std::size_t>(TimelineFileBytes)) {
        error = "a timeline file holds " + std::to_string(TimelineFileBytes) + " bytes, not " +
                std::to_string(bytes.size());
        return false;
    }
    entries.assign(TimelineLength, TimelineEntry{0, 0, 0});
    for (int i = 0; i < TimelineLength; ++i) {
        int words[3];
        for (int k = 0; k < 3; ++k) {
            std::uint32_t u = 0;
            for (int b = 0; b < 4; ++b) {
                u |= static_cast<std::uint32_t>(bytes[12 * i + 4 * k + b]) << (8 * b);
            }
            words[k] = static_cast<int>(u);
        }
        entries[i] = TimelineEntry{words[0], words[1], words[2]};
    }
    return true;
}

std::string DecompileTimeline(const std::vector<TimelineEntry>& entries, int stage)
{
    const TimelineStageCodes* table = FindTimelineStage(stage);
    std::string out = "stage " + std::to_string(stage) + "\n";
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const TimelineEntry& e = entries[i];
        if (e.code == 0) {
            continue;  // an empty entry is played as nothing, whatever its x and y
        }
        const char* name = table != nullptr ? CodeName(*table, e.code) : nullptr;
        out += "@" + std::to_string(i) + " " + (name != nullptr ? std::string(name) : std::to_string(e.code)) +
               " " + std::to_string(e.x) + " " + std::to_string(e.y) + "\n";
    }
    return out;
}
