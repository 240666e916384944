// The command line: conversions between files and standard streams, errors naming file and line,
// exit codes, and no output left behind (an existing target untouched) on failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <random>

#include "byte_image.h"
#include "cli/command_line.h"
#include "io/file_io.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace iplconv {
namespace {

namespace fs = std::filesystem;
using iplconv_test::ByteImage;

const std::string kText =
    "inst\r\n1234, dummy, 0, 10.50000, -3.25000, 7.00000, 0.00000, 0.00000, 0.00000, 1.00000, -1\r\n"
    "end\r\ncars\r\n1.00000, 2.00000, 3.00000, -314.16, -1, -1, -1, 4294967295, 5, 6, -1, -1\r\nend\r\n";

std::string ReadAll(std::FILE* file) {
    // Rewinding makes a second call return the full text again, and C requires a reposition or
    // flush between writing a stream and reading it.
    std::rewind(file);
    std::string text;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) text.append(chunk, got);
    return text;
}

// Each test gets its own folder and three temporary streams in place of the standard ones. Run
// passes them to RunCommandLine in-process, so exit code, error text and files can be checked
// afterwards. Err returns what has gathered in err_ so far, which is why tests that loop over
// cases swap in a new stream for each.
class IplCommandLine : public ::testing::Test {
public:
    void SetUp() override {
        // The random number and the test name keep test processes that run at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() /
               ("iplconv_cli_" + std::to_string(std::random_device{}()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        in_ = std::tmpfile();
        out_ = std::tmpfile();
        err_ = std::tmpfile();
        ASSERT_TRUE(in_ && out_ && err_);
    }
    void TearDown() override {
        // A stream can be null if SetUp stopped at its assertion, and fclose must not be given
        // null.
        for (std::FILE* f : {in_, out_, err_}) if (f) std::fclose(f);
        std::error_code ec;
        // The overload with an error code does not throw, so a failed cleanup doesn't turn into a
        // test failure.
        fs::remove_all(dir_, ec);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void WriteFile(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps "\r\n" and zero bytes as they are on each platform.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream file(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    int Run(const std::vector<std::string>& args) { return RunCommandLine(args, in_, out_, err_); }
    std::string Err() { return ReadAll(err_); }
    // Counting entries is how the tests notice a temporary file that was left beside the target.
    std::size_t FilesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    std::FILE* err_ = nullptr;
};

TEST_F(IplCommandLine, CompileThenDecompileGivesTheSameText) {
    WriteFile("a.txt", kText);
    ASSERT_EQ(Run({"compile", Path("a.txt"), Path("a.ipl")}), kExitSuccess) << Err();
    // The header, one instance and one car.
    EXPECT_EQ(ReadFile("a.ipl").size(), 76u + 40u + 48u);
    EXPECT_EQ(ReadFile("a.ipl").substr(0, 4), "bnry");
    ASSERT_EQ(Run({"decompile", Path("a.ipl"), Path("b.txt")}), kExitSuccess) << Err();
    EXPECT_EQ(ReadFile("b.txt"), kText);
    EXPECT_EQ(Err(), "");
    EXPECT_EQ(FilesInDir(), 3u);  // no temporary files left
}

TEST_F(IplCommandLine, DashReadsStandardInputAndWritesStandardOutput) {
    std::fputs(kText.c_str(), in_);
    // The command reads from the current position, which is at the end after fputs.
    std::rewind(in_);
    ASSERT_EQ(Run({"compile", "-", Path("a.ipl")}), kExitSuccess) << Err();
    WriteFile("copy.ipl", ReadFile("a.ipl"));
    ASSERT_EQ(Run({"decompile", Path("copy.ipl"), "-"}), kExitSuccess) << Err();
    EXPECT_EQ(ReadAll(out_), kText);
}

TEST_F(IplCommandLine, SuccessReplacesAnExistingTarget) {
    WriteFile("a.txt", kText);
    // Longer than the 164 bytes that replace it, so an overwrite without truncation would show in
    // the size.
    WriteFile("a.ipl", std::string(5000, 'x'));
    ASSERT_EQ(Run({"compile", Path("a.txt"), Path("a.ipl")}), kExitSuccess) << Err();
    EXPECT_EQ(ReadFile("a.ipl").size(), 164u);
}

// One failing command line. The placeholder is needed because the folder name is only known at run
// time.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the test folder
    std::string input;              // written to in.* first
    int exitCode;
    std::string err;                // part of standard error, "@" for the test folder
};

TEST_F(IplCommandLine, FailuresReportAndLeaveTheTargetAlone) {
    const FailureCase cases[] = {
        {"text line error", {"compile", "@/in.txt", "@/out"}, "inst\n1, 2\nend\ncars\nend\n",
         kExitFailure, "iplconv: @/in.txt:2: this instance line has 2 of the 11 fields it needs\n"},
        {"no markers", {"compile", "@/in.txt", "@/out"}, "hello\n", kExitFailure,
         "iplconv: @/in.txt: Error on compiling\n"},
        {"not binary", {"decompile", "@/in.txt", "@/out"}, kText, kExitFailure,
         "iplconv: @/in.txt: This isn't a correct binary ipl\n"},
        {"short binary", {"decompile", "@/in.ipl", "@/out"}, "bnry\x01\x00\x00\x00", kExitFailure,
         "ends inside its 76-byte header"},
        {"counts beyond data", {"decompile", "@/in.ipl", "@/out"},
         [] {
             // Three instances need 76 + 3 * 40 = 196 bytes, but the file has 76 + 100 = 176, so
             // the header is complete and only the records fall short.
             auto b = ByteImage().Header(3, 0).bytes;
             return std::string(b.begin(), b.end()) + std::string(100, '\0');
         }(),
         kExitFailure, "iplconv: @/in.ipl: The file is shorter than its header says"},
        {"missing input", {"decompile", "@/nothing.ipl", "@/out"}, "", kExitFailure,
         "iplconv: @/nothing.ipl: cannot open"},
        {"output folder missing", {"compile", "@/in.txt", "@/no/such/dir/out.ipl"},
         "inst\nend\ncars\nend\n", kExitFailure, "iplconv: @/no/such/dir/out.ipl: cannot create"},
        {"unknown command", {"convert", "@/in.txt", "@/out"}, "", kExitUsage, "usage: iplconv"},
        {"missing argument", {"compile", "@/in.txt"}, "", kExitUsage, "usage: iplconv"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = dir_.string();
        auto expand = [&](std::string s) {
            // The search goes on behind the inserted folder name, so an "@" within that name is
            // not expanded again and the loop ends.
            for (std::size_t at = s.find('@'); at != std::string::npos; at = s.find('@', at + folder.size())) {
                s.replace(at, 1, folder);
            }
            return s;
        };
        WriteFile("in.txt", c.input);
        WriteFile("in.ipl", c.input);
        // An earlier result at the target path. A failed run has to leave it byte for byte as it
        // was.
        WriteFile("out", "previous");
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(expand(a));
        std::FILE* fresh = std::tmpfile();
        // A new error stream per case keeps one case's message from satisfying the next. It is
        // swapped back before the close, so that TearDown finds the original stream in err_.
        std::swap(fresh, err_);
        EXPECT_EQ(Run(args), c.exitCode);
        EXPECT_NE(Err().find(expand(c.err)), std::string::npos) << Err();
        std::swap(fresh, err_);
        std::fclose(fresh);
        EXPECT_EQ(ReadFile("out"), "previous");
        // in.txt, in.ipl and out, and no partial output.
        EXPECT_EQ(FilesInDir(), 3u);
    }
}

// What a target that is no plain file gets: the refused ones are left exactly as they were.
struct TargetCase {
    const char* name;
    // Runs before the command. Returning false skips the case, for kinds of files the system or
    // the user's rights don't allow.
    std::function<bool(IplCommandLine&)> make;   // creates "@/target"; false: not possible here
    int exitCode;
    std::string err;                             // part of standard error; "" for none
    std::function<void(IplCommandLine&)> check;  // the state afterwards
};

// One instance and one car, as kText holds: 76 + 40 + 48.
constexpr std::size_t kCompiledSize = 164;

TEST_F(IplCommandLine, TargetsThatAreNoPlainFileAreRefusedOrFollowed) {
    // Two outcomes are covered. Folders, read-only files, devices and FIFOs are refused. Links are
    // followed, so the contents change while the link itself stays.
    const TargetCase cases[] = {
        {"folder", [](IplCommandLine& t) { return fs::create_directory(t.Path("target")); }, kExitFailure,
         "target: is a folder; nothing was written",
         [](IplCommandLine& t) { EXPECT_TRUE(fs::is_directory(t.Path("target"))); }},
        {"read-only file",
         [](IplCommandLine& t) {
             t.WriteFile("target", "previous");
             fs::permissions(t.Path("target"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return true;
         },
         kExitFailure, "target: is read-only; nothing was written",
         [](IplCommandLine& t) {
             EXPECT_EQ(t.ReadFile("target"), "previous");
             // Made writable again so that the file can be removed before the next case, which
             // Windows refuses for read-only files.
             fs::permissions(t.Path("target"), fs::perms::owner_write, fs::perm_options::add);
         }},
        {"hard link: every name gets the new contents",
         [](IplCommandLine& t) {
             t.WriteFile("other", "previous");
             // Both names share one file. Renaming a new file onto "target" would leave "other"
             // with the previous contents, so the data has to go into the existing file.
             fs::create_hard_link(t.Path("other"), t.Path("target"));
             return true;
         },
         kExitSuccess, "",
         [](IplCommandLine& t) {
             EXPECT_EQ(t.ReadFile("target").size(), kCompiledSize);
             EXPECT_EQ(t.ReadFile("other"), t.ReadFile("target"));
#ifndef _WIN32
             EXPECT_EQ(fs::hard_link_count(t.Path("target")), 2u);  // the C runtime there says 1
#endif
         }},
#ifdef _WIN32
        {"device", [](IplCommandLine&) { return true; }, kExitFailure,
         "is not a regular file", [](IplCommandLine&) {}},
#else
        {"device",
         [](IplCommandLine& t) {
             // Creating a device node usually needs elevated rights; without them mknod fails and
             // the case is skipped.
             return mknod(t.Path("target").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // a null device
         },
         kExitFailure, "target: is not a regular file",
         [](IplCommandLine& t) { EXPECT_EQ(fs::status(t.Path("target")).type(), fs::file_type::character); }},
        {"FIFO", [](IplCommandLine& t) { return mkfifo(t.Path("target").c_str(), 0644) == 0; }, kExitFailure,
         "target: is not a regular file",
         [](IplCommandLine& t) { EXPECT_EQ(fs::status(t.Path("target")).type(), fs::file_type::fifo); }},
        {"symbolic link: the file it names is replaced",
         [](IplCommandLine& t) {
             t.WriteFile("real", "previous");
             // A relative link, resolved from the folder that holds it and not from the working
             // directory.
             fs::create_symlink("real", t.Path("target"));
             return true;
         },
         kExitSuccess, "",
         [](IplCommandLine& t) {
             // Had the output replaced the link instead of the file behind it, this would now be a
             // plain file and "real" would still hold its previous text.
             EXPECT_TRUE(fs::is_symlink(t.Path("target")));
             EXPECT_EQ(t.ReadFile("real").size(), kCompiledSize);
         }},
        {"symbolic link to a missing file: the file is created",
         [](IplCommandLine& t) {
             fs::create_symlink("missing", t.Path("target"));
             return true;
         },
         kExitSuccess, "",
         [](IplCommandLine& t) {
             EXPECT_TRUE(fs::is_symlink(t.Path("target")));
             EXPECT_EQ(t.ReadFile("missing").size(), kCompiledSize);
         }},
        {"private file keeps its permissions",
         [](IplCommandLine& t) {
             t.WriteFile("target", "previous");
             // Readable and writable by the owner only. A new file put in its place with default
             // permissions could open the contents to others.
             fs::permissions(t.Path("target"), fs::perms::owner_read | fs::perms::owner_write);
             return true;
         },
         kExitSuccess, "",
         [](IplCommandLine& t) {
             EXPECT_EQ(t.ReadFile("target").size(), kCompiledSize);
             EXPECT_EQ(fs::status(t.Path("target")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
         }},
#endif
    };
    WriteFile("in.txt", kText);
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with only the input present. For a symbolic link, remove_all deletes
        // the link and not what it points to.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename() != "in.txt") fs::remove_all(entry.path());
        }
        if (!c.make(*this)) {
            std::printf("skipped \"%s\": cannot be made here\n", c.name);
            continue;
        }
        // Counted after make has set up the target, so a difference afterwards comes from the
        // command alone.
        const std::size_t files = FilesInDir();
#ifdef _WIN32
        const std::string target = std::string(c.name) == "device" ? "NUL" : Path("target");
#else
        const std::string target = Path("target");
#endif
        std::FILE* fresh = std::tmpfile();
        std::swap(fresh, err_);
        EXPECT_EQ(Run({"compile", Path("in.txt"), target}), c.exitCode);
        // Read while the case's own stream is still in err_; after the swap it would be out of
        // reach for Err.
        const std::string err = Err();
        std::swap(fresh, err_);
        std::fclose(fresh);
        if (c.err.empty()) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find(c.err), std::string::npos) << err;
        }
        c.check(*this);
        // Only the link to a missing file adds an entry, the newly created file. The name of the
        // case decides this, so renaming it or using "missing" in another name changes the
        // expected count.
        EXPECT_EQ(FilesInDir(), files + (std::string(c.name).find("missing") != std::string::npos ? 1 : 0));
    }
}

TEST_F(IplCommandLine, InputBeyondTheSizeLimitIsRefused) {
    WriteFile("out", "previous");
    {
        // "bnry", zeros, and a last byte one past the limit.
        std::ofstream big(Path("big.ipl"), std::ios::binary);
        big << "bnry";
        // Seeking past the end and writing one byte gives a size of kMaxInputSize + 1 without
        // writing the zeros between.
        big.seekp(static_cast<std::streamoff>(kMaxInputSize));
        big.put('\0');
    }
    ASSERT_EQ(fs::file_size(Path("big.ipl")), kMaxInputSize + 1);
    std::vector<std::string> inputs = {Path("big.ipl")};
#ifndef _WIN32
    // A device reports no useful size beforehand, so the limit has to hold while reading as well;
    // otherwise this run would not end.
    inputs.push_back("/dev/zero");  // never ends
#endif
    for (const std::string& input : inputs) {
        std::FILE* fresh = std::tmpfile();
        std::swap(fresh, err_);
        EXPECT_EQ(Run({"decompile", input, Path("out")}), kExitFailure) << input;
        // The whole error output is compared, so the size message must be the only one, with
        // nothing about a bad header before or after it.
        EXPECT_EQ(Err(), "iplconv: " + input + ": " + kInputTooLargeMessage + "\n");
        std::swap(fresh, err_);
        std::fclose(fresh);
    }
    EXPECT_EQ(ReadFile("out"), "previous");
    // Only big.ipl and out.
    EXPECT_EQ(FilesInDir(), 2u);
}

TEST_F(IplCommandLine, FailedCompileToStandardOutputWritesNothing) {
    std::fputs("inst\n1, a, 0, 1, 2, 3, 0, 0, 0, 1, -1\nbroken\nend\ncars\nend\n", in_);
    std::rewind(in_);
    EXPECT_EQ(Run({"compile", "-", "-"}), kExitFailure);
    EXPECT_EQ(ReadAll(out_), "");
    // Standard input has no file name, so the message uses <stdin> in its place, followed by the
    // line as for a file.
    EXPECT_NE(Err().find("iplconv: <stdin>:3: "), std::string::npos) << Err();
}

}  // namespace
}  // namespace iplconv
