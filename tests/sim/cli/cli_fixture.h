// Runs the built vorlane-sim as a user does, in a fresh folder of its own per test.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vorlane::sim {

namespace fs = std::filesystem;

struct SimRun {
    int status;
    std::string out;
    std::string err;
    long peakKilobytes; // the largest resident set of the program (or what it started) during the run
};

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct CliTest : ::testing::Test {
    fs::path folder;
    // Shell words put before the program, such as variables ("PATH=...").
    std::string prefix;

    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) /
                 ("vorlane_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    // Runs vorlane-sim with the arguments (quoted for the shell by the test, which owns every path),
    // its standard input read from the file named by input (relative to the test's folder).
    SimRun sim(const std::string& arguments, const std::string& input = "/dev/null")
    {
        const fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
        const std::string command = std::string("cd '") + folder.string() + "' && " + prefix + " '" + VORLANE_SIM_PATH +
                                    "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "' <'" + input +
                                    "'";
        // Spawned and waited for here, so that the resources of this run alone are known.
        const char* const argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        pid_t child = 0;
        int status = -1;
        struct rusage usage {};
        if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0 ||
            wait4(child, &status, 0, &usage) != child)
            return {-1, "", "cannot run the shell", 0};
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err), usage.ru_maxrss};
    }

    // Runs vorlane-sim and expects an input error: exit status 2, the message mentioning the text,
    // nothing on standard output (no work began).
    void expectInputError(const std::string& arguments, const std::string& mentions)
    {
        const SimRun run = sim(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find(mentions), std::string::npos) << arguments << "\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << arguments << " ran: " << run.out;
    }

    fs::path write(const std::string& name, const std::string& text)
    {
        std::ofstream(folder / name) << text;
        return folder / name;
    }

    static std::vector<nlohmann::json> lines(const std::string& text)
    {
        std::vector<nlohmann::json> parsed;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            parsed.push_back(nlohmann::json::parse(line));
        return parsed;
    }
};

} // namespace vorlane::sim
