// Memory and file buffers, archive streams and opening for writing.
#include "StreamTestTypes.h"

#include "base/io/ArcStream.h"
#include "base/io/FileBuf.h"
#include "base/io/IFStream.h"
#include "base/io/OpenForWriting.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tarvo::test {
namespace {

// Drives the memory buffer, the file buffer and the streams built on them through their public
// calls, checking positions, stored bytes and error states. The file tests work in a temporary
// folder and close each writer, often by ending an inner block, before its bytes are read back.
// Failures are looked for in two forms: an io::Failure under the default exception mask, and state
// bits alone under mask 0. The constant is position -1, which the standard seek and tell calls
// return when they fail.
const std::streampos invalid = std::streampos(std::streamoff(-1));

TEST(MemBuf, GrowsByDoublingAndReadsBackWhatWasWritten) {
    io::MemBuf buffer;
    // Finding the buffer empty must not stick: the same buffer has to deliver the bytes written
    // after this peek.
    EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());
    // One byte more than the first 4096-byte allocation. The factor 7 is odd, so the pattern runs
    // through all 256 byte values before repeating, and bytes lost or shifted at the growth step
    // show up.
    std::string bytes(4097, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    buffer.sputn(bytes.data(), 4096);
    EXPECT_EQ(buffer.capacity(), 4096u);
    buffer.sputc(bytes[4096]);
    EXPECT_EQ(buffer.capacity(), 8192u);
    EXPECT_EQ(buffer.size(), 4097u);
    std::string back(8192, '\0');
    // Asks for the whole capacity but gets only the 4097 bytes written; the allocated rest is not
    // data.
    EXPECT_EQ(buffer.sgetn(&back[0], 8192), 4097);
    back.resize(4097);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());
}

TEST(MemBuf, SeekRules) {
    io::MemBuf buffer;
    buffer.sputn("abcdefghij", 10);
    const auto in = std::ios_base::in;
    const auto out = std::ios_base::out;
    // From the end: relative to the written data, not to the 4096 bytes allocated.
    EXPECT_EQ(buffer.pubseekoff(-3, std::ios_base::end, in), std::streampos(7));
    EXPECT_EQ(buffer.sgetc(), 'h');
    // 10 + 1 = 11 lies past the data and is refused, while 10 itself is valid below: a position
    // may equal the size, where reading finds the end.
    EXPECT_EQ(buffer.pubseekoff(1, std::ios_base::end, in), invalid);
    EXPECT_EQ(buffer.pubseekpos(-1, in), invalid);
    EXPECT_EQ(buffer.pubseekpos(11, in), invalid);
    EXPECT_EQ(buffer.pubseekpos(10, in), std::streampos(10));
    EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());
    // Current: the get position for input, the put position for output.
    buffer.pubseekpos(2, in);
    EXPECT_EQ(buffer.pubseekoff(1, std::ios_base::cur, in), std::streampos(3));
    // Still 10, because the input seeks above moved the get position alone.
    EXPECT_EQ(buffer.pubseekoff(0, std::ios_base::cur, out), std::streampos(10));
    // Rewriting inside the data keeps what lies after it readable.
    EXPECT_EQ(buffer.pubseekpos(0, out), std::streampos(0));
    // Replaces 'a' and leaves the put position at 1; the size must stay 10 rather than shrink to
    // the put position.
    buffer.sputc('X');
    buffer.pubseekpos(0, in);
    std::string back(10, '\0');
    EXPECT_EQ(buffer.sgetn(&back[0], 10), 10);
    EXPECT_EQ(back, "Xbcdefghij");
}

TEST(MemBuf, ObjectStreamOverMemoryHasNoHeaderAndNamesItsBuffer) {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    io::write_pod4(out, std::int32_t(1));
    EXPECT_EQ(buffer.size(), 4u);
    io::IStream in(&buffer);
    std::int32_t v = 0;
    io::read_pod4(in, v);
    try {
        // The four bytes are used up, so this read meets the end; its message must name the
        // buffer's class.
        io::read_pod4(in, v);
        FAIL();
    } catch (const io::Failure& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("i/o error"), std::string::npos) << what;
        EXPECT_NE(what.find("class tarvo::io::MemBuf"), std::string::npos) << what;
    }
    EXPECT_TRUE(in.eof());
    EXPECT_TRUE(in.fail());
}

TEST(Stream, FailedStreamReadsAndWritesNothing) {
    io::MemBuf buffer;
    // Four bytes for an eight-byte read: the stream runs out halfway and sets both eof and fail.
    fill(buffer, le32(5));
    io::IStream in(&buffer);
    in.exceptions(0);
    std::int64_t wide = 0;
    io::read_pod8(in, wide);
    EXPECT_TRUE(in.fail() && in.eof());
    // The seek does not revive a failed stream. Had it done so, the next read would find the 5 at
    // offset 0 and v would not keep its 9.
    in.seekg(std::streampos(0));
    std::int32_t v = 9;
    io::read_pod4(in, v);
    EXPECT_EQ(v, 9);
    EXPECT_EQ(in.tellg(), invalid);

    io::OStream none(nullptr);
    // A stream without a buffer is bad from construction, yet constructing it does not throw.
    EXPECT_TRUE(none.bad());
    none.exceptions(0);
    io::write_pod4(none, std::int32_t(1));
    EXPECT_TRUE(none.bad());
}

TEST(FileBuf, DirectionsAndSeeking) {
    test::TempFolder dir;
    dir.write("data.bin", "0123456789");
    {
        io::FileBuf in((dir / "data.bin").c_str(), mode_in | mode_binary);
        ASSERT_TRUE(in.is_open());
        EXPECT_STREQ(in.name(), (dir / "data.bin").c_str());
        // A buffer opened for input refuses the write, and the refusal must not disturb the
        // ten-byte read that follows.
        EXPECT_EQ(in.sputc('x'), std::char_traits<char>::eof());
        char all[16];
        EXPECT_EQ(in.sgetn(all, 16), 10);
        EXPECT_EQ(in.sgetc(), std::char_traits<char>::eof());
        EXPECT_EQ(in.pubseekpos(3), std::streampos(3));
        EXPECT_EQ(in.sgetc(), '3');
        // sgetc only peeks, so the position is still 3 and 3 + 2 gives 5.
        EXPECT_EQ(in.pubseekoff(2, std::ios_base::cur), std::streampos(5));
        EXPECT_EQ(in.sgetc(), '5');
        // Counted from the logical position: 10 - 5 = 5, whatever has already been fetched from
        // the file.
        EXPECT_EQ(in.remaining_bytes(), 5);
    }
    {
        io::FileBuf out((dir / "out.bin").c_str(), mode_out | mode_trunc | mode_binary);
        ASSERT_TRUE(out.is_open());
        EXPECT_EQ(out.sgetc(), std::char_traits<char>::eof());
        out.sputn("abcdef", 6);
        // A seek by 0 reports the position, which includes bytes that may still be waiting in the
        // buffer.
        EXPECT_EQ(out.pubseekoff(0, std::ios_base::cur, std::ios_base::out), std::streampos(6));
        EXPECT_EQ(out.pubseekpos(1, std::ios_base::out), std::streampos(1));
        out.sputc('B');
    }
    // Seeking back to 1 replaced 'b' alone; the bytes after it were not cut off.
    EXPECT_EQ(dir.read("out.bin"), "aBcdef");
}

TEST(FileBuf, FailedWriteStopsWriting) {
    // Every write to this device fails: the failure is recorded, and later writes and syncs
    // report it instead of writing on.
    io::FileBuf out("/dev/full", mode_out | mode_binary);
    if (!out.is_open())
        GTEST_SKIP() << "no /dev/full";
    const std::string bytes(10000, 'z');
    EXPECT_LT(out.sputn(bytes.data(), std::streamsize(bytes.size())),
              std::streamsize(bytes.size()));
    EXPECT_EQ(out.pubsync(), -1);
    EXPECT_EQ(out.sputc('a'), std::char_traits<char>::eof());
    EXPECT_EQ(out.sputn(bytes.data(), 5000), 0);
    // As with the standard file buffer, a null result means that closing failed.
    EXPECT_EQ(out.close(), nullptr);
}

TEST(FileStreams, CloseThatCannotWriteOutFails) {
    // A pipe whose reader goes away after the first byte: the rest of the header and the value
    // wait in the buffer, and only closing finds that they cannot be written.
    struct IgnorePipeSignal {
        // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process.
        // Ignored, it leaves the write to fail with an error. The destructor restores the handler
        // even when an assertion or skip returns early.
        void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
        ~IgnorePipeSignal() { std::signal(SIGPIPE, previous); }
    } ignore;
    for (int mask : {io::default_exception_mask, 0}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // Opening this path gives the stream a descriptor of its own for the write end, so the
        // test can close fds[1] afterwards.
        const std::string path = "/proc/self/fd/" + std::to_string(fds[1]);
        io::OFStream out(path.c_str(), mode_out, mask);
        ::close(fds[1]);
        if (!out.is_open()) {
            ::close(fds[0]);
            GTEST_SKIP() << "cannot open a pipe by its path";
        }
        io::write_pod4(out, std::int32_t(1));
        ASSERT_TRUE(out.good());
        ::close(fds[0]);
        // The mask decides only whether close throws; the fail bit checked below is set either
        // way.
        if (mask)
            EXPECT_THROW(out.close(), io::Failure);
        else
            out.close();
        EXPECT_TRUE(out.fail());
    }
    // Closing a stream that has nothing to write succeeds.
    io::OFStream never;
    // With mask 0, a close that failed would show in the state checked below instead of throwing.
    never.exceptions(0);
    never.close();
    EXPECT_FALSE(never.fail());
}

TEST(FileStreams, ObjectsThroughFilesWithCaseInsensitivePaths) {
    test::TempFolder dir;
    const std::string path = dir / "Saves/Game.dat";
    {
        io::OFStream out;
        // The test never creates the folder "Saves", so opening for writing has to make it.
        open_for_writing(out, path.c_str());
        ASSERT_TRUE(out.is_open());
        Leaf leaf(12, "file");
        io::write_object(out, &leaf);
    }
    io::IArcStream in;
    // Backslashes and different letter case must still lead to Saves/Game.dat.
    in.open((dir.path() + "\\saves\\GAME.DAT").c_str());
    std::unique_ptr<Leaf> leaf(io::read_object<Leaf>(in));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->text, "file");
}

TEST(ArcStream, MissingFileThrowsNamingIt) {
    test::TempFolder dir;
    const std::string path = dir / "nothing.dat";
    io::IArcStream in;
    EXPECT_TRUE(in.bad());
    try {
        in.open(path.c_str());
        FAIL();
    } catch (const io::Failure& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // With a mask that throws nothing the failure is only recorded.
    io::IArcStream quiet;
    quiet.exceptions(0);
    EXPECT_NO_THROW(quiet.open(path.c_str(), 1, 0));
    EXPECT_TRUE(quiet.bad());
    EXPECT_TRUE(quiet.fail());
}

TEST(ArcStream, ReopeningReplacesTheBuffer) {
    test::TempFolder dir;
    // Writes f1 holding 1 and f2 holding 2; each stream closes at the end of its pass, so both
    // files are complete before reading.
    for (std::int32_t i : {1, 2}) {
        io::OFStream out((dir / ("f" + std::to_string(i))).c_str());
        io::write_pod4(out, i);
    }
    io::IArcStream in;
    std::int32_t v = 0;
    in.open((dir / "f1").c_str());
    // Kept only to compare addresses: the second open deletes this buffer, so it must not be
    // dereferenced after that.
    std::streambuf* first = in.rdbuf();
    io::read_pod4(in, v);
    EXPECT_EQ(v, 1);
    in.open((dir / "f2").c_str());
    // The new buffer is made before the old one is deleted, so it cannot take its place.
    EXPECT_NE(in.rdbuf(), nullptr);
    EXPECT_NE(in.rdbuf(), first);
    io::read_pod4(in, v);
    EXPECT_EQ(v, 2);
}

TEST(OpenForWriting, FolderThatCannotBeMadeLeavesTheStreamClosed) {
    test::TempFolder dir;
    // A regular file stands where the path needs a folder, so "file/sub" cannot be created.
    dir.write("file", "x");
    io::OFStream out;
    open_for_writing(out, (dir / "file/sub/x.dat").c_str());
    EXPECT_FALSE(out.is_open());
    // The failed opening does not throw by itself; the caller learns of it from is_open or from
    // the first write.
    EXPECT_THROW(io::write_pod4(out, std::int32_t(1)), io::Failure);
}

} // namespace
} // namespace tarvo::test
