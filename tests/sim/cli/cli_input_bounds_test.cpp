// Hostile input files are refused in bounded time and memory, with exit status 2 and words that say
// what is wrong: endless or huge files, deep nesting, pictures whose header claims too many pixels,
// pipes and devices, which would make the program wait for ever.
#include "cli_fixture.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdint>

namespace vorlane::sim {
namespace {

// A PNG whose header claims width x height pixels; its single data chunk is not worth decoding, so
// only a check of the header can refuse it cheaply.
std::string pngClaiming(uint32_t width, uint32_t height)
{
    const auto crc = [](const std::string& bytes) {
        uint32_t c = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            c ^= static_cast<uint8_t>(byte);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    const auto bigEndian = [](uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return bigEndian(static_cast<uint32_t>(data.size())) + type + data + bigEndian(crc(type + data));
    };
    const std::string header = bigEndian(width) + bigEndian(height) + std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", std::string(64, 'x')) +
           chunk("IEND", "");
}

// An ELF module of 65,535 sections whose names all start at one long name without its end (8 MiB of
// names), so that a reader that looks for each name's end reads through all of them at every section.
std::string elfOfEndlessNames()
{
    constexpr uint16_t kSections = 65535;
    constexpr uint64_t kHeaderBytes = 64, kSectionBytes = 64, kNameBytes = 8u << 20;
    const auto little = [](uint64_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i)
            text += static_cast<char>(value >> (8 * i));
        return text;
    };
    const std::string header = std::string("\177ELF\2\1\1", 7) + std::string(9, '\0') + little(3, 2) + little(62, 2) +
                               little(1, 4) + little(0, 8) + little(0, 8) + little(kHeaderBytes, 8) + little(0, 4) +
                               little(kHeaderBytes, 2) + little(0, 2) + little(0, 2) + little(kSectionBytes, 2) +
                               little(kSections, 2) + little(0, 2);
    // Each section a string table of the names, named by the first of them.
    const std::string section = little(0, 4) + little(3, 4) + little(0, 8) + little(0, 8) +
                                little(kHeaderBytes + kSectionBytes * kSections, 8) + little(kNameBytes, 8) +
                                little(0, 4) + little(0, 4) + little(1, 8) + little(0, 8);
    std::string file = header;
    for (int i = 0; i < kSections; ++i)
        file += section;
    return file + std::string(kNameBytes, 'n');
}

TEST_F(CliTest, HostileInputsAreRefusedQuicklyInLittleMemory)
{
    write("deep.json", std::string(16u << 20, '['));
    write("deep_object.json", [] {
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += "{\"a\":";
        return text;
    }());
    write("wide.png", pngClaiming(16384, 16384));
    write("square.png", pngClaiming(8193, 8193)); // each side allowed, their product not
    write("big_layer.json", R"({"layer": {"image": "wide.png"}, "steps": [{"do": "apply"}]})");
    fs::create_directory(folder / "folder.json");
    write("endless_names.so", elfOfEndlessNames());
    // A file past the size limit that takes no room: a regular file, refused by its size alone.
    fs::resize_file(write("huge.json", "["), (16u << 20) + 1);
    // Pipes that nobody writes: opening one to read it waits for a writer.
    for (const char* pipe : {"pipe.json", "pipe.png", "pipe.so"})
        ASSERT_EQ(mkfifo((folder / pipe).c_str(), 0644), 0) << pipe;
    write("ok.json", R"({"steps": [{"do": "apply"}]})");
    write("pipe_layer.json", R"({"layer": {"image": "pipe.png"}, "steps": [{"do": "apply"}]})");
    prefix = kDeadline;

    // What loading the module alone takes, measured the same way: a resident set counted from the
    // start of a process includes what the process that started it held.
    const long baseline = sim("about").peakKilobytes;
    const struct {
        const char* arguments;
        const char* mentions;
    } cases[] = {
        {"render --project /dev/zero --duration 0.1", "the project /dev/zero is a device, not a file"},
        {"run /dev/zero", "the script /dev/zero is a device, not a file"},
        {"render --project huge.json --duration 0.1", "is larger than 16777216 bytes"},
        {"run huge.json", "is larger than 16777216 bytes"},
        {"save x.json --project pipe.json", "the project pipe.json is a pipe, not a file"},
        {"run pipe.json", "the script pipe.json is a pipe, not a file"},
        {"run ok.json --project pipe.json", "the project pipe.json is a pipe, not a file"},
        {"panel --project pipe.json", "the project pipe.json is a pipe, not a file"},
        {"render --project pipe.json --duration 0.1", "the project pipe.json is a pipe, not a file"},
        {"render --layer pipe.png --duration 0.1", "pipe.png is a pipe, not a file"},
        {"run pipe_layer.json", "pipe.png is a pipe, not a file"},
        {"--module pipe.so about", "pipe.so is a pipe, not a file"},
        {"--module pipe.so describe", "pipe.so is a pipe, not a file"},
        {"render --project deep.json --duration 0.1", "deeper than 64 levels"},
        {"run deep.json", "deeper than 64 levels"},
        {"panel --project deep_object.json", "deeper than 64 levels"},
        {"run folder.json", "is a folder"},
        {"render --layer wide.png --duration 0.1", "16384 x 16384 pixels"},
        {"render --layer square.png --duration 0.1", "at most 67108864 pixels"},
        {"run big_layer.json", "16384 x 16384 pixels"},
        {"describe --module endless_names.so", "carries no effect description"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto started = std::chrono::steady_clock::now();
        const SimRun run = sim(c.arguments);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_LT(seconds, 10.0);
        // Before the bounds each of these took 1 GB or more; refused, they take a few tens of MB.
        EXPECT_LT(run.peakKilobytes, baseline + 100 * 1024);
        EXPECT_TRUE(run.out.empty()) << run.out;
    }

    // The validator reports a module it cannot read as failed checks, each saying why.
    const SimRun validated = sim("--module pipe.so validate");
    EXPECT_EQ(validated.status, 1) << validated.err;
    EXPECT_NE(validated.out.find("FAIL  1  description parses"), std::string::npos) << validated.out;
    EXPECT_NE(validated.out.find("pipe.so is a pipe, not a file"), std::string::npos) << validated.out;
    // Standard input is read whatever it is, within the same bound.
    const SimRun piped = sim("run -", "/dev/zero");
    EXPECT_EQ(piped.status, 2);
    EXPECT_NE(piped.err.find("is larger than 16777216 bytes"), std::string::npos) << piped.err;
}

} // namespace
} // namespace vorlane::sim
