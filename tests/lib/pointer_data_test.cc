// The data of pointer arguments in the history of a real program run under
// the preloaded library (needs the display the test script starts).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PointerData, HistoryHoldsTheDataOfEveryPointer)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the tests need a display (tools/run_tests.sh starts one)";
    char pattern[] = "/tmp/vorkel_pointer_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = pattern;
    std::string history = dir + "/app.calls";
    std::string command = std::string("timeout 120 ") + MINI_UI + " " + VORKEL_LIBRARY + " " + history + " '' " +
                          POINTER_APP + " >" + dir + "/ui.txt 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(dir + "/ui.txt");
    std::string text = ReadFile(history);
    std::string expected = ReadFile(GOLDEN_HISTORY);
    // The part from the matrix to the null image, buffer numbers aside
    // (they depend on what the GLX calls before drew).
    size_t from = text.find("GLfloat buf");
    size_t to = text.find("glTexImage2D(");
    ASSERT_NE(from, std::string::npos) << text;
    ASSERT_NE(to, std::string::npos) << text;
    to = text.find('\n', to);
    std::string part = std::regex_replace(text.substr(from, to + 1 - from), std::regex("buf[0-9]+"), "buf#");
    EXPECT_EQ(part, expected) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
