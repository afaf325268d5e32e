// Checks the lesson's fifteen tasks (content/Kavro_Zad/Uslowie_L_kk.rows):
// the layout of every task file, and that the example of every statement is
// what a correct program prints. The team's solutions task_kk.cpp (in this
// folder) are compiled and run on the example input; task 1's author's
// solution, stored in the task file itself, is compiled with warnings as
// errors and run as well. Both are also run on a table of extra cases
// (extraCases() below).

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

// The markers are compared with ==, so a row with a trailing blank does not count as one.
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

// Gives gtest a readable name for a failing parameter instead of a byte dump.
void PrintTo(const TaskLayout& t, std::ostream* os) { *os << "task " << t.number; }

// Only task 1 has rowCount above statementEnd: its 48 − 13 = 35 rows after the statement are the
// author's solution, matching kAuthorSolutionRows.
const TaskLayout kTasks[] = {
    {1, 48, 13},  {2, 16, 16},  {3, 17, 17},  {4, 16, 16},  {5, 11, 11},
    {6, 14, 14},  {7, 14, 14},  {8, 24, 24},  {9, 17, 17},  {10, 17, 17},
    {11, 24, 24}, {12, 17, 17}, {13, 16, 16}, {14, 15, 15}, {15, 16, 16},
};

constexpr int kStatementStart = 2;
constexpr int kAuthorSolutionRows = 35;

// Pads one-digit numbers so file and test names read 01 to 15, for example 7 gives "07".
std::string twoDigits(int k) {
    return (k < 10 ? "0" : "") + std::to_string(k);
}

// Reads the whole file unchanged; a file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode writes the bytes unchanged, so no line endings are converted.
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

// For example "a\nb" gives rows {"a"} and unterminated "b", "a\n\n" gives {"a", ""}, and a path
// that is not a regular file leaves found false with no rows.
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

// Only blanks, tabs and carriage returns are removed, so output written with CRLF compares like LF
// output.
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

// Takes the first occurrence of each marker; with no example row, or an output row absent or
// before it, there is no example. The assign calls read up to statementEnd, so callers must first
// check rows.size() >= statementEnd.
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

// Every line, the last included, ends in a newline, so both sides of a comparison take the same
// form; no lines give "".
std::string joinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& line : lines) s += line + '\n';
    return s;
}

// Wraps the text in single quotes for the shell; a quote inside becomes '\'' , so it's turns into
// 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
public:
    // Picks a random name and tries up to 100 times; create_directory fails on an existing folder,
    // and if every try fails path_ stays empty, which every user checks.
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
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // Copying is deleted so two objects never remove the same folder.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct RunResult {
    bool compiled = false;
    std::string compilerLog;
    // Holds std::system's raw result, -1 until the program runs; the tests only require 0.
    int exitStatus = -1;
    std::string output;
};

// Compiles `source` (C++17, -O0, plus `extraFlags`) into `dir`/program.
// Only `compiled` and `compilerLog` of the result are filled in.
RunResult compileProgram(const fs::path& source, const std::string& extraFlags, const fs::path& dir) {
    RunResult result;
    const fs::path exe = dir / "program";
    const fs::path log = dir / "compiler.log";
    const std::string compile = shellQuote(TASK_CXX_COMPILER) + " -std=c++17 -O0 " + extraFlags + " -o " +
                                shellQuote(exe.string()) + " " + shellQuote(source.string()) + " > " +
                                shellQuote(log.string()) + " 2>&1";
    const int compileStatus = std::system(compile.c_str());
    result.compilerLog = readFile(log);
    result.compiled = compileStatus == 0 && fs::exists(exe);
    return result;
}

// Runs the program that compileProgram() left in `dir` with `input` on stdin.
void runProgram(const std::string& input, const fs::path& dir, RunResult& result) {
    const fs::path exe = dir / "program";
    const fs::path in = dir / "input.txt";
    const fs::path out = dir / "output.txt";
    writeFile(in, input);
    // The old output is removed so a run that writes nothing reads as empty, not as the previous
    // case's output.
    fs::remove(out);
    // Standard error is discarded; only standard output is compared.
    const std::string run = shellQuote(exe.string()) + " < " + shellQuote(in.string()) + " > " +
                            shellQuote(out.string()) + " 2>/dev/null";
    result.exitStatus = std::system(run.c_str());
    result.output = readFile(out);
}

// Compiles `source` (C++17, -O0, plus `extraFlags`) in `dir` and runs it with
// `input` on stdin.
RunResult compileAndRun(const fs::path& source, const std::string& extraFlags, const std::string& input,
                        const fs::path& dir) {
    RunResult result = compileProgram(source, extraFlags, dir);
    // A program that did not compile is never run, leaving exitStatus at -1.
    if (result.compiled) runProgram(input, dir, result);
    return result;
}

class TaskFile : public ::testing::TestWithParam<TaskLayout> {};

TEST_P(TaskFile, HasTheTaskLayout) {
    const TaskLayout t = GetParam();
    const RowFile file = readRows(taskFile(t.number));
    ASSERT_TRUE(file.found) << taskFile(t.number);
    EXPECT_TRUE(file.unterminated.empty()) << "the last row has no line feed: \"" << file.unterminated << '"';
    // This assert comes before the row indexing below; every task has at least 11 rows, so rows 0
    // and 1 exist.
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
    // The statement needs text before the example, and the example at least one input row.
    ASSERT_LT(kStatementStart, exampleAt) << "the statement needs text before " << kExampleRow;
    ASSERT_LT(exampleAt + 1, outputAt) << "the example needs at least one input row";
    // For task 1 this is the last statement row, just before the author's solution.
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
    // extractExample reads up to statementEnd, so the file must have that many rows.
    ASSERT_GE(static_cast<int>(file.rows.size()), t.statementEnd);
    const std::optional<Example> example = extractExample(file.rows, t.statementEnd);
    ASSERT_TRUE(example.has_value()) << "no " << kExampleRow << " ... " << kOutputRow << " in the statement";
    ASSERT_FALSE(example->output.empty()) << "the example has no output rows";

    const fs::path source = fs::path(TASK_SOLUTIONS_DIR) / ("task_" + twoDigits(t.number) + ".cpp");
    ASSERT_TRUE(fs::is_regular_file(source)) << source;
    ScratchDir dir("task_example_" + twoDigits(t.number));
    ASSERT_FALSE(dir.path().empty()) << "cannot create a temporary folder";

    // Input rows are joined with newlines, the last one included.
    const RunResult run = compileAndRun(source, "", joinLines(example->input), dir.path());
    ASSERT_TRUE(run.compiled) << run.compilerLog;
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(joinLines(outputLines(run.output)), joinLines(example->output))
        << "input:\n" << joinLines(example->input);
}

INSTANTIATE_TEST_SUITE_P(AllTasks, TaskFile, ::testing::ValuesIn(kTasks),
                         [](const ::testing::TestParamInfo<TaskLayout>& param) {
                             // Names each instance Task01 to Task15.
                             return "Task" + twoDigits(param.param.number);
                         });

TEST(AuthorSolution, Task1CompilesWithoutWarningsAndPrintsTheExampleOutput) {
    const TaskLayout t = kTasks[0];
    ASSERT_EQ(t.number, 1);
    const RowFile file = readRows(taskFile(1));
    ASSERT_TRUE(file.found) << taskFile(1);
    ASSERT_GE(static_cast<int>(file.rows.size()), t.statementEnd);

    // The rows after the statement are the author's program, written out unchanged.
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

    // Warnings are errors here, and the log must also be empty, so any compiler output fails the
    // test.
    const RunResult run = compileAndRun(source, "-Wall -Wextra -Werror", joinLines(example->input), dir.path());
    ASSERT_TRUE(run.compiled) << run.compilerLog;
    EXPECT_TRUE(run.compilerLog.empty()) << run.compilerLog;
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(joinLines(outputLines(run.output)), joinLines(example->output));
}

// Cases beyond the examples: the smallest and largest sizes of the stated
// ranges, negative numbers, ties, and the special cases of some tasks (task 11
// when the sizes do not fit, task 8 when rounding matters). They are kept here,
// not in the lesson. Expected outputs are worked out by hand.
struct ExtraCase {
    int task;
    std::string what;
    std::string input;
    std::string output;
};

// "from from+step ... " : `count` numbers on one row.
std::string numberRow(int count, int from, int step) {
    std::string row;
    for (int i = 0; i < count; ++i) row += (i ? " " : "") + std::to_string(from + i * step);
    return row + '\n';
}

// `rows` rows of `cols` copies of `value`.
std::string constantRows(int rows, int cols, int value) {
    std::string s;
    for (int i = 0; i < rows; ++i) s += numberRow(cols, value, 0);
    return s;
}

std::vector<ExtraCase> extraCases() {
    // The expected outputs agree with plain arithmetic: task 8's thirds are (4+4+5)/3 = 4.33 and
    // (6+6+5)/3 = 5.67, task 9's diagonals 1 + 10 − 1000 = −989 and 2 + 10 + 3 = 15, task 11's 1·7
    // + 2·9 + 3·11 = 58.
    std::vector<ExtraCase> cases = {
        {1, "one element", "1 1\n", "1\n"},
        {1, "one row", "1 5\n", "1 2 3 4 5\n"},
        {1, "one column", "4 1\n", "1\n2\n3\n4\n"},

        {2, "one row", "1 5\n", "1 2 3 4 5\n"},
        {2, "one column", "5 1\n", "1\n2\n3\n4\n5\n"},
        {2, "odd number of rows", "3 3\n", "1 2 3\n6 5 4\n7 8 9\n"},

        {3, "one element", "1 1\n-1000\n", "-1000\n"},
        {3, "row becomes column", "1 3\n1 -2 3\n", "1\n-2\n3\n"},
        {3, "column becomes row", "3 1\n1000\n0\n-7\n", "1000 0 -7\n"},

        {4, "n = 1", "1\n", "1\n"},
        {4, "n = 2", "2\n", "1 1\n1 1\n"},
        {4, "odd n has a centre", "5\n", "1 1 1 1 1\n1 2 2 2 1\n1 2 3 2 1\n1 2 2 2 1\n1 1 1 1 1\n"},

        {5, "n = 1", "1 1 1\n", "1\n"},
        {5, "last number of an even n", "4 3 2\n", "16\n"},
        {5, "last number of an odd n", "7 4 4\n", "49\n"},
        {5, "first row end, n = 100", "100 1 100\n", "100\n"},
        {5, "bottom left corner, n = 100", "100 100 1\n", "298\n"},
        {5, "second lap starts below the first row", "100 2 1\n", "396\n"},
        {5, "last number, n = 100", "100 51 50\n", "10000\n"},

        {6, "one negative element", "1 1\n-1000\n", "-1000\n"},
        {6, "one column", "3 1\n5\n-5\n0\n", "5\n-5\n0\n"},
        {6, "sums cancel", "2 3\n1000 -1000 0\n-1 -2 -3\n", "0\n-6\n"},

        {7, "all negative", "2 2\n-5 -3\n-3 -7\n", "-3 1 2\n"},
        {7, "one element", "1 1\n-10000\n", "-10000 1 1\n"},
        {7, "largest at the end", "2 3\n1 2 3\n4 5 10000\n", "10000 2 3\n"},
        {7, "first of equal maxima in the same column", "3 1\n4\n9\n9\n", "9 2 1\n"},

        {8, "one grade", "1 1\n6\n", "6.00\n1\n"},
        {8, "thirds round up and down", "2 3\n4 4 5\n6 6 5\n", "4.33\n5.67\n2\n"},
        {8, "sixths", "2 6\n2 3 3 3 3 5\n6 6 6 6 6 5\n", "3.17\n5.83\n2\n"},
        {8, "seven subjects", "1 7\n2 2 2 2 2 2 3\n", "2.14\n1\n"},
        {8, "tie after a worse student", "3 2\n3 3\n5 6\n6 5\n", "3.00\n5.50\n5.50\n2\n"},

        {9, "n = 1", "1\n-7\n", "-7\n-7\n"},
        {9, "n = 2", "2\n1 2\n3 4\n", "5\n5\n"},
        {9, "centre on both diagonals", "3\n1 0 2\n0 10 0\n3 0 -1000\n", "-989\n15\n"},

        {10, "1 is not prime", "1 1\n1\n", "0\n"},
        {10, "2, large primes and squares of primes", "4 2\n2 10000\n9973 9999\n4 1\n3 9409\n", "3 0\n"},
        {10, "one row", "1 4\n5 6 7 25\n", "1 0 1 0\n"},

        {11, "sizes do not fit", "2 3\n1 2 3\n4 5 6\n2 3\n1 0 0\n0 1 0\n", "НЕ СЪЩЕСТВУВА\n"},
        {11, "n = p but m differs", "2 3\n1 2 3\n4 5 6\n2 2\n1 0\n0 1\n", "НЕ СЪЩЕСТВУВА\n"},
        {11, "1 x 1 times 1 x 1", "1 1\n-1000\n1 1\n1000\n", "-1000000\n"},
        {11, "row times column", "1 3\n1 2 3\n3 1\n4\n5\n6\n", "32\n"},
        {11, "column times row", "3 1\n1\n2\n3\n1 2\n4 5\n", "4 5\n8 10\n12 15\n"},
        {11, "2 x 3 times 3 x 2", "2 3\n1 2 3\n4 5 6\n3 2\n7 8\n9 10\n11 12\n", "58 64\n139 154\n"},

        {12, "one row: every column counts", "1 4\n3 -1 2 -1\n", "-1 -1 2 3\n4\n"},
        {12, "equal elements count as ordered", "2 2\n5 5\n5 5\n", "5 5\n5 5\n2\n"},
        {12, "one column", "3 1\n2\n1\n3\n", "2\n1\n3\n0\n"},
        {12, "extreme values", "2 3\n-10000 0 10000\n10000 -10000 0\n",
         "-10000 0 10000\n-10000 0 10000\n3\n"},

        {13, "one row", "1 3\n3 2 1\n", "1 2 3\n"},
        {13, "one column", "3 1\n2\n-3\n1\n", "-3\n1\n2\n"},
        {13, "equal first elements", "2 2\n1 9\n1 5\n", "1 5\n1 9\n"},
        {13, "equal rows and a common prefix", "3 3\n3 1 2\n1 2 4\n2 1 3\n", "1 2 3\n1 2 3\n1 2 4\n"},
        {13, "negative numbers", "4 2\n-1 5\n3 -2\n0 0\n5 -1\n", "-2 3\n-1 5\n-1 5\n0 0\n"},

        {14, "one row", "1 5\n", "1 2 3 4 5\n"},
        {14, "one column", "3 1\n", "1\n2\n3\n"},
        {14, "more columns than rows", "2 3\n", "1 3 5\n2 4 6\n"},

        {15, "n = 1", "1\n", "1\n"},
        {15, "n = 2", "2\n", "1 2\n2 1\n"},
        {15, "n = 3", "3\n", "1 2 3\n2 1 2\n3 2 1\n"},
    };

    // The largest sizes of the ranges.
    std::string rowsOf20x20;
    // Row i runs from 20i + 1 to 20i + 20, so the last row ends at 400.
    for (int i = 0; i < 20; ++i) rowsOf20x20 += numberRow(20, 20 * i + 1, 1);
    cases.push_back({1, "n = m = 20", "20 20\n", rowsOf20x20});

    std::string snake20x20;
    // Odd rows run backwards: row 1 goes from 40 down to 21.
    for (int i = 0; i < 20; ++i) snake20x20 += i % 2 == 0 ? numberRow(20, 20 * i + 1, 1) : numberRow(20, 20 * i + 20, -1);
    cases.push_back({2, "n = m = 20", "20 20\n", snake20x20});

    std::string columns20x20;
    // Row i is i + 1, i + 21, …, so the numbers run down the columns.
    for (int i = 0; i < 20; ++i) columns20x20 += numberRow(20, i + 1, 20);
    cases.push_back({14, "n = m = 20", "20 20\n", columns20x20});

    // Each output row is 20 × 1000 = 20000.
    cases.push_back({6, "20 x 20 of 1000", "20 20\n" + constantRows(20, 20, 1000), constantRows(20, 1, 20000)});
    // Each element is 50 × 1000 × (−1000) = −50000000, well inside the range of a 32-bit int.
    cases.push_back({11, "50 x 50 of 1000 times 50 x 50 of -1000",
                     "50 50\n" + constantRows(50, 50, 1000) + "50 50\n" + constantRows(50, 50, -1000),
                     constantRows(50, 50, -50000000)});
    // All-equal rows are unchanged, and every one of the 100 columns counts.
    cases.push_back({12, "100 x 100 of equal numbers", "100 100\n" + constantRows(100, 100, -10000),
                     constantRows(100, 100, -10000) + "100\n"});
    return cases;
}

struct TaskCases {
    int task;
    std::vector<ExtraCase> cases;
};

void PrintTo(const TaskCases& t, std::ostream* os) { *os << "task " << t.task; }

std::vector<TaskCases> casesByTask() {
    std::vector<TaskCases> byTask;
    for (const TaskLayout& t : kTasks) byTask.push_back({t.number, {}});
    // byTask follows kTasks, so task − 1 indexes it; every ExtraCase.task must lie between 1 and
    // 15.
    for (ExtraCase& c : extraCases()) byTask[c.task - 1].cases.push_back(std::move(c));
    return byTask;
}

// Compiles `source` once and checks it on every case of the task.
void checkCases(const fs::path& source, const std::string& extraFlags, const TaskCases& t,
                const std::string& stem) {
    ASSERT_TRUE(fs::is_regular_file(source)) << source;
    ScratchDir dir(stem);
    ASSERT_FALSE(dir.path().empty()) << "cannot create a temporary folder";
    RunResult run = compileProgram(source, extraFlags, dir.path());
    ASSERT_TRUE(run.compiled) << run.compilerLog;
    for (const ExtraCase& c : t.cases) {
        runProgram(c.input, dir.path(), run);
        EXPECT_EQ(run.exitStatus, 0) << c.what;
        // The hand-written expected output goes through outputLines too, so its trailing blanks
        // and newlines do not matter.
        EXPECT_EQ(joinLines(outputLines(run.output)), joinLines(outputLines(c.output)))
            << c.what << "\ninput:\n" << c.input;
    }
}

class TaskCasesTest : public ::testing::TestWithParam<TaskCases> {};

TEST_P(TaskCasesTest, TeamSolutionPassesTheExtraCases) {
    const TaskCases& t = GetParam();
    // Each task must have at least three extra cases; the table above gives each at least that.
    ASSERT_GE(t.cases.size(), 3u) << "every task needs its own extra cases";
    checkCases(fs::path(TASK_SOLUTIONS_DIR) / ("task_" + twoDigits(t.task) + ".cpp"), "", t,
               "task_cases_" + twoDigits(t.task));
}

INSTANTIATE_TEST_SUITE_P(AllTasks, TaskCasesTest, ::testing::ValuesIn(casesByTask()),
                         [](const ::testing::TestParamInfo<TaskCases>& param) {
                             return "Task" + twoDigits(param.param.task);
                         });

TEST(AuthorSolution, Task1PassesTheExtraCases) {
    const TaskLayout t = kTasks[0];
    const RowFile file = readRows(taskFile(1));
    ASSERT_TRUE(file.found) << taskFile(1);
    // Unlike the example test, the row count must match exactly here.
    ASSERT_EQ(static_cast<int>(file.rows.size()), t.rowCount);
    const std::vector<std::string> code(file.rows.begin() + t.statementEnd, file.rows.end());

    ScratchDir dir("task_author_cases_01");
    ASSERT_FALSE(dir.path().empty()) << "cannot create a temporary folder";
    const fs::path source = dir.path() / "author_solution.cpp";
    writeFile(source, joinLines(code));
    // Source and program sit in separate scratch folders, each removed when the test ends.
    checkCases(source, "-Wall -Wextra -Werror", casesByTask()[0], "task_author_cases_run_01");
}

}  // namespace
