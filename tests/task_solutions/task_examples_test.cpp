// Checks the lesson's fifteen tasks (content/Kavro_Zad/Uslowie_L_kk.rows):
// the layout of every task file, and that the example of every statement is
// what a correct program prints. The team's solutions task_kk.cpp (in this
// folder) are compiled and run on the example input; task 1's author's
// solution, stored in the task file itself, is compiled with warnings as
// errors and run as well.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifndef TASK_CXX_COMPILER
#error "TASK_CXX_COMPILER must name the C++ compiler"
#endif
#ifndef TASK_REPO_ROOT
#error "TASK_REPO_ROOT must name the repository root"
#endif
#ifndef TASK_SOLUTIONS_DIR
#error "TASK_SOLUTIONS_DIR must name the folder of the team's solutions"
#endif

namespace fs = std::filesystem;

namespace {

const std::string kExampleRow = "Пример:";
const std::string kOutputRow = "Изход:";

// Where each task's statement ends (exclusive) and how many rows the file has.
// Rows 0 and 1 are the hint and the empty row; the statement starts at row 2.
// Only task 1 carries an author's solution after its statement.
struct TaskLayout {
    int number;
    int rowCount;
    int statementEnd;
};

void PrintTo(const TaskLayout& t, std::ostream* os) { *os << "task " << t.number; }

const TaskLayout kTasks[] = {
    {1, 46, 11},  {2, 16, 16},  {3, 17, 17},  {4, 16, 16},  {5, 8, 8},
    {6, 11, 11},  {7, 11, 11},  {8, 25, 25},  {9, 17, 17},  {10, 17, 17},
    {11, 25, 25}, {12, 15, 15}, {13, 13, 13}, {14, 16, 16}, {15, 16, 16},
};

constexpr int kStatementStart = 2;
constexpr int kAuthorSolutionRows = 35;

std::string twoDigits(int k) {
    return (k < 10 ? "0" : "") + std::to_string(k);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A row list as content/README.md defines it: every LF-terminated line is a
// row, kept exactly (blanks included). Bytes after the last LF are not a row;
// they are kept apart so that a missing final LF can be reported.
struct RowFile {
    bool found = false;
    std::vector<std::string> rows;
    std::string unterminated;
};

RowFile readRows(const fs::path& path) {
    RowFile result;
    if (!fs::is_regular_file(path)) return result;
    result.found = true;
    const std::string bytes = readFile(path);
    std::size_t start = 0;
    for (std::size_t lf = bytes.find('\n'); lf != std::string::npos; lf = bytes.find('\n', start)) {
        result.rows.push_back(bytes.substr(start, lf - start));
        start = lf + 1;
    }
    result.unterminated = bytes.substr(start);
    return result;
}

fs::path taskFile(int k) {
    return fs::path(TASK_REPO_ROOT) / "content" / "Kavro_Zad" / ("Uslowie_L_" + twoDigits(k) + ".rows");
}

std::string rstrip(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// The example of a statement: input rows between `Пример:` and `Изход:`,
// output rows from `Изход:` to the end of the statement without trailing
// empty rows.
struct Example {
    std::vector<std::string> input;
    std::vector<std::string> output;
};

std::optional<Example> extractExample(const std::vector<std::string>& rows, int statementEnd) {
    int example = -1, output = -1;
    for (int r = kStatementStart; r < statementEnd && r < static_cast<int>(rows.size()); ++r) {
        if (rows[r] == kExampleRow && example < 0) example = r;
        if (rows[r] == kOutputRow && output < 0) output = r;
    }
    if (example < 0 || output < example) return std::nullopt;
    Example e;
    e.input.assign(rows.begin() + example + 1, rows.begin() + output);
    e.output.assign(rows.begin() + output + 1, rows.begin() + statementEnd);
    while (!e.output.empty() && e.output.back().empty()) e.output.pop_back();
    return e;
}

// Program output as lines, with trailing whitespace of every line and
// trailing empty lines (the final newline among them) dropped.
std::vector<std::string> outputLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(rstrip(line));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& line : lines) s += line + '\n';
    return s;
}

std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& stem) {
        std::random_device rd;
        std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path candidate = fs::temp_directory_path() / (stem + "_" + std::to_string(gen()));
            std::error_code ec;
            if (fs::create_directory(candidate, ec)) {
                path_ = candidate;
                return;
            }
        }
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct RunResult {
    bool compiled = false;
    std::string compilerLog;
    int exitStatus = -1;
    std::string output;
};

// Compiles `source` (C++17, -O0, plus `extraFlags`) in `dir` and runs it with
// `input` on stdin.
RunResult compileAndRun(const fs::path& source, const std::string& extraFlags, const std::string& input,
                        const fs::path& dir) {
    RunResult result;
    const fs::path exe = dir / "program";
    const fs::path log = dir / "compiler.log";
    const fs::path in = dir / "input.txt";
    const fs::path out = dir / "output.txt";
    const std::string compile = shellQuote(TASK_CXX_COMPILER) + " -std=c++17 -O0 " + extraFlags + " -o " +
                                shellQuote(exe.string()) + " " + shellQuote(source.string()) + " > " +
                                shellQuote(log.string()) + " 2>&1";
    const int compileStatus = std::system(compile.c_str());
    result.compilerLog = readFile(log);
    result.compiled = compileStatus == 0 && fs::exists(exe);
    if (!result.compiled) return result;
    writeFile(in, input);
    const std::string run = shellQuote(exe.string()) + " < " + shellQuote(in.string()) + " > " +
                            shellQuote(out.string()) + " 2>/dev/null";
    result.exitStatus = std::system(run.c_str());
    result.output = readFile(out);
    return result;
}

class TaskFile : public ::testing::TestWithParam<TaskLayout> {};

TEST_P(TaskFile, HasTheTaskLayout) {
    const TaskLayout t = GetParam();
    const RowFile file = readRows(taskFile(t.number));
    ASSERT_TRUE(file.found) << taskFile(t.number);
    EXPECT_TRUE(file.unterminated.empty()) << "the last row has no line feed: \"" << file.unterminated << '"';
    ASSERT_EQ(static_cast<int>(file.rows.size()), t.rowCount);

    EXPECT_FALSE(file.rows[0].empty()) << "row 0 is the hint";
    EXPECT_TRUE(file.rows[1].empty()) << "row 1 must be empty";

    for (std::size_t r = 0; r < file.rows.size(); ++r) {
        EXPECT_EQ(file.rows[r].find('\t'), std::string::npos) << "tab in row " << r;
        EXPECT_EQ(file.rows[r].find('\r'), std::string::npos) << "carriage return in row " << r;
    }

    int exampleRows = 0, outputRows = 0, exampleAt = -1, outputAt = -1;
    for (int r = kStatementStart; r < t.statementEnd; ++r) {
        if (file.rows[r] == kExampleRow) ++exampleRows, exampleAt = r;
        if (file.rows[r] == kOutputRow) ++outputRows, outputAt = r;
    }
    EXPECT_EQ(exampleRows, 1) << "rows that are exactly " << kExampleRow;
    EXPECT_EQ(outputRows, 1) << "rows that are exactly " << kOutputRow;
    ASSERT_LT(kStatementStart, exampleAt) << "the statement needs text before " << kExampleRow;
    ASSERT_LT(exampleAt + 1, outputAt) << "the example needs at least one input row";
    EXPECT_FALSE(file.rows[t.statementEnd - 1].empty()) << "the statement ends with an empty row";

    // Example rows are typed or printed exactly: no stray blanks at their ends.
    for (int r = exampleAt + 1; r < t.statementEnd; ++r) {
        if (r == outputAt) continue;
        EXPECT_EQ(file.rows[r], rstrip(file.rows[r])) << "trailing blank in example row " << r;
    }
}

TEST_P(TaskFile, TeamSolutionPrintsTheExampleOutput) {
    const TaskLayout t = GetParam();
    const RowFile file = readRows(taskFile(t.number));
    ASSERT_TRUE(file.found) << taskFile(t.number);
    ASSERT_GE(static_cast<int>(file.rows.size()), t.statementEnd);
    const std::optional<Example> example = extractExample(file.rows, t.statementEnd);
    ASSERT_TRUE(example.has_value()) << "no " << kExampleRow << " ... " << kOutputRow << " in the statement";
    ASSERT_FALSE(example->output.empty()) << "the example has no output rows";

    const fs::path source = fs::path(TASK_SOLUTIONS_DIR) / ("task_" + twoDigits(t.number) + ".cpp");
    ASSERT_TRUE(fs::is_regular_file(source)) << source;
    ScratchDir dir("task_example_" + twoDigits(t.number));
    ASSERT_FALSE(dir.path().empty()) << "cannot create a temporary folder";

    const RunResult run = compileAndRun(source, "", joinLines(example->input), dir.path());
    ASSERT_TRUE(run.compiled) << run.compilerLog;
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(joinLines(outputLines(run.output)), joinLines(example->output))
        << "input:\n" << joinLines(example->input);
}

INSTANTIATE_TEST_SUITE_P(AllTasks, TaskFile, ::testing::ValuesIn(kTasks),
                         [](const ::testing::TestParamInfo<TaskLayout>& param) {
                             return "Task" + twoDigits(param.param.number);
                         });

TEST(AuthorSolution, Task1CompilesWithoutWarningsAndPrintsTheExampleOutput) {
    const TaskLayout t = kTasks[0];
    ASSERT_EQ(t.number, 1);
    const RowFile file = readRows(taskFile(1));
    ASSERT_TRUE(file.found) << taskFile(1);
    ASSERT_GE(static_cast<int>(file.rows.size()), t.statementEnd);

    const std::vector<std::string> code(file.rows.begin() + t.statementEnd, file.rows.end());
    ASSERT_EQ(static_cast<int>(code.size()), kAuthorSolutionRows);
    EXPECT_FALSE(code.front().empty()) << "the solution starts with an empty row";
    EXPECT_FALSE(code.back().empty()) << "the solution ends with an empty row";

    const std::optional<Example> example = extractExample(file.rows, t.statementEnd);
    ASSERT_TRUE(example.has_value());

    ScratchDir dir("task_author_01");
    ASSERT_FALSE(dir.path().empty()) << "cannot create a temporary folder";
    const fs::path source = dir.path() / "author_solution.cpp";
    writeFile(source, joinLines(code));

    const RunResult run = compileAndRun(source, "-Wall -Wextra -Werror", joinLines(example->input), dir.path());
    ASSERT_TRUE(run.compiled) << run.compilerLog;
    EXPECT_TRUE(run.compilerLog.empty()) << run.compilerLog;
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(joinLines(outputLines(run.output)), joinLines(example->output));
}

}  // namespace
