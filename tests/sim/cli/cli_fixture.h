// Runs the built vorlane-sim as a user does, in a fresh folder of its own per test.
#pragma once

#include "build_paths.h"
#include "process_runner.h"
#include "read_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorlane::sim {

namespace fs = std::filesystem;

struct SimRun {
    int status;
    std::string out;
    std::string err;
    long peakKilobytes; // the largest resident set of the program (or what it started) during the run
};

using vorlane::test::readFile;

struct CliTest : ::testing::Test {
    vorlane::test::TempFolder temporary{"vorlane_cli"};
    const fs::path& folder = temporary.path();
    // Shell words put before the program, such as variables ("PATH=...").
    std::string prefix;

    // A prefix that ends a run still going after 20 s (exit status 137), so that a test of a file
    // that could block the program (a pipe) fails rather than hangs should the program wait on it.
    static constexpr const char* kDeadline = "timeout -s KILL 20";

    // Runs vorlane-sim with the arguments (quoted for the shell by the test, which owns every path),
    // its standard input read from the file named by input (relative to the test's folder).
    SimRun sim(const std::string& arguments, const std::string& input = "/dev/null")
    {
        const fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
        const std::string command = std::string("cd '") + folder.string() + "' && " + prefix + " '" +
                                    vorlane::test::kSimPath + "' " + arguments + " >'" + out.string() + "' 2>'" +
                                    err.string() + "' <'" + input + "'";
        const vorlane::test::ProgramResult run = vorlane::test::runShell(command);
        return {run.status, readFile(out), readFile(err), run.peakKilobytes};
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

    // Whether a hidden temporary file of ours (".vl-...") is left anywhere under the folder.
    static bool temporaryFilesLeft(const fs::path& under)
    {
        for (const auto& entry : fs::recursive_directory_iterator(under))
            if (entry.path().filename().string().rfind(".vl-", 0) == 0)
                return true;
        return false;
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
