#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Prompt.h"
#include "gui/ScriptTestSupport.h"
#include "model/DecoderProcesses.h"
#include "support/CanvasFixture.h"
#include "support/ChildProcesses.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/RealInput.h"

// A picture's child that cannot die at once when killed, as one reading a
// share that stopped answering, holds neither the window nor the program's
// end: the reading goes on to the other pictures, Cancel acts, and the
// decoder's end returns, which is all the program's end does with it. The
// child is waited for by a later look, once it has ended.

using UnendingChild = CanvasFixture;

TEST_F(UnendingChild, NoWaitForItHoldsTheReadingCancelOrTheEnd) {
    const struct {
        const char* what;
        bool cancel;
        int shown;
    } cases[] = {
        {"the reading goes on", false, 3},
        {"Cancel stops the reading", true, 1},
    };
    const std::string dir = pictures::WorkingDirectory();
    canvas->documentFolder = dir;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The fake decoder's children answer once their file has a ninth
        // byte: the first's is added once it is held, the second's never
        // when Cancel is to stop the reading there.
        std::string doc;
        std::vector<std::string> files;
        for (int i = 0; i < 3; i++) {
            const std::string name = "u" + std::to_string(i) + ".png";
            const bool waits = i == 0 || (i == 1 && k.cancel);
            PutFile(dir + "/" + name, std::string("\x89PNG\r\n\x1A\n", 8) + (waits ? "" : "x"));
            files.push_back(dir + "/" + name);
            doc += "image x=Image(" + name + ",0,0,2,2);";
        }
        const pictures::FakeDecoderDoes does("held");
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
        const std::vector<pid_t> before = processes::Children();
        const int missed = PictureChildrenMissed();
        processes::Holder holder;
        pid_t held = -1;
        bool cancelled = false;
        prompts.p.whileBusy = [&] {
            if (held < 0) {
                held = processes::ChildReading(files[0]);
                if (held < 0) return;
                EXPECT_TRUE(holder.Hold(held) || holder.Refused());
                PutFile(files[0], FileText(files[0]) + "x");
            } else if (k.cancel && !cancelled && processes::ChildReading(files[1]) > 0) {
                cancelled = true;
                CancelBusyWork();
            }
        };
        ASSERT_EQ(scripttest::Read(canvas, doc), 1);
        const bool heldWhenRead = holder.Holding();
        prompts.p.whileBusy = nullptr;
        if (holder.Refused()) GTEST_SKIP() << processes::kHoldRefused;
        ASSERT_GT(held, 0);
        EXPECT_TRUE(heldWhenRead) << "the reading ended only once the child was let go";
        EXPECT_EQ(cancelled, k.cancel);
        int shown = 0;
        for (GImage* im = canvas->imHead; im; im = im->next) shown += im->loaded;
        EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(prompts.p.Messages(),
                  k.cancel ? std::vector<std::string>{pictures::StoppedMessage(2)} : std::vector<std::string>{});
        prompts.p.calls.clear();

        // What the decoder made, the held child among it, and the holder.
        std::vector<pid_t> made = processes::Children();
        made.erase(std::remove_if(made.begin(), made.end(),
                                  [&](pid_t pid) {
                                      return std::count(before.begin(), before.end(), pid) > 0 ||
                                             !processes::Unwaited(pid);
                                  }),
                   made.end());
        EndPictureDecoder();
        EXPECT_TRUE(holder.Holding()) << "the decoder's end returned only once the child was let go";
        EXPECT_TRUE(processes::Unwaited(held));
        // Let go, it is waited for at the program's idle look, and so is
        // every other process the decoder made.
        holder.Release();
        EXPECT_TRUE(PumpUntil("the decoder's processes waited for", [&] {
            wxTheApp->ProcessIdle();
            return std::none_of(made.begin(), made.end(), processes::Unwaited);
        }));
        EXPECT_FALSE(ReapDecoders());
        EXPECT_EQ(PictureChildrenMissed(), missed);
    }
}

// With no process to be had, the program waits for those it killed, which
// still count against the user's processes, before it asks once more: a
// wait that looks, and so takes Cancel, while one of them cannot end.
TEST_F(UnendingChild, WithNoProcessToBeHadTheWaitForItTakesCancel) {
    const std::string dir = pictures::WorkingDirectory();
    canvas->documentFolder = dir;
    const std::string first = dir + "/h.png";
    PutFile(first, std::string("\x89PNG\r\n\x1A\n", 8));
    processes::Holder holder;
    pid_t held = -1;
    {
        const pictures::FakeDecoderDoes does("held");
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
        prompts.p.whileBusy = [&] {
            if (held > 0 || (held = processes::ChildReading(first)) < 0) return;
            EXPECT_TRUE(holder.Hold(held) || holder.Refused());
            PutFile(first, FileText(first) + "x");
        };
        ASSERT_EQ(scripttest::Read(canvas, "image x=Image(h.png,0,0,2,2);"), 1);
    }
    if (holder.Refused()) GTEST_SKIP() << processes::kHoldRefused;
    ASSERT_GT(held, 0);
    ASSERT_TRUE(holder.Holding()) << "the decoder's end returned only once the child was let go";
    PutFile(dir + "/n.png", std::string("\x89PNG\r\n\x1A\n", 8) + "x");
    const pictures::FakeDecoderDoes does("makes no child");
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    bool cancelled = false;
    prompts.p.whileBusy = [&] {
        // The warm decoder waits for its next request once it has told
        // that it has no child for this one.
        processes::Stat warm{};
        if (cancelled || !Decoder().Running() ||
            !processes::StatOf("/proc/" + std::to_string(Decoder().Pid()), warm) || warm.state != 'S')
            return;
        cancelled = true;
        CancelBusyWork();
    };
    prompts.p.calls.clear();
    ASSERT_EQ(scripttest::Read(canvas, "image y=Image(n.png,0,0,2,2);"), 1);
    const bool heldWhenRead = holder.Holding();
    prompts.p.whileBusy = nullptr;
    EXPECT_TRUE(heldWhenRead) << "the reading ended only once the child was let go";
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{pictures::StoppedMessage(1)});
    // Stopped there, not at the warm decoder's word, which would end it.
    EXPECT_TRUE(Decoder().Running());
    holder.Release();
    EXPECT_TRUE(PumpUntil("the child let go waited for", [&] {
        wxTheApp->ProcessIdle();
        return !processes::Unwaited(held);
    }));
}

namespace {

// Keeps the program's idle time from the frame while it lives: only what
// the frame left to come by itself reaches it.
class NoIdleTime {
public:
    NoIdleTime() { wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED); }
    ~NoIdleTime() { wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL); }
    NoIdleTime(const NoIdleTime&) = delete;
    NoIdleTime& operator=(const NoIdleTime&) = delete;
};

}  // namespace

// One idle time's look, which finds killed children left, looks again by
// itself while any is left, though the program has no idle time more: two
// held, let go one after the other, are each waited for.
TEST_F(UnendingChild, KilledChildrenLeftAreLookedAtAgainWithoutIdleTime) {
    const std::string dir = pictures::WorkingDirectory();
    canvas->documentFolder = dir;
    std::string doc;
    std::string files[2];
    for (int i = 0; i < 2; i++) {
        files[i] = dir + "/w" + std::to_string(i) + ".png";
        PutFile(files[i], std::string("\x89PNG\r\n\x1A\n", 8));
        doc += "image x" + std::to_string(i) + "=Image(w" + std::to_string(i) + ".png,0,0,2,2);";
    }
    const pictures::FakeDecoderDoes does("held");
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    processes::Holder holders[2];
    pid_t held[2] = {-1, -1};
    bool refused = false;
    prompts.p.whileBusy = [&] {
        for (int i = 0; i < 2; i++) {
            if (held[i] > 0 || (held[i] = processes::ChildReading(files[i])) < 0) continue;
            EXPECT_TRUE(holders[i].Hold(held[i]) || holders[i].Refused());
            refused = refused || holders[i].Refused();
            PutFile(files[i], FileText(files[i]) + "x");
        }
    };
    ASSERT_EQ(scripttest::Read(canvas, doc), 1);
    prompts.p.whileBusy = nullptr;
    if (refused) GTEST_SKIP() << processes::kHoldRefused;
    ASSERT_GT(held[0], 0);
    ASSERT_GT(held[1], 0);
    // Both read, killed, and left.
    int shown = 0;
    for (GImage* im = canvas->imHead; im; im = im->next) shown += im->loaded;
    EXPECT_EQ(shown, 2);
    ASSERT_TRUE(processes::Unwaited(held[0]) && processes::Unwaited(held[1]));
    wxTheApp->ProcessIdle();
    const NoIdleTime noIdleTime;
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(processes::Unwaited(held[i]));
        holders[i].Release();
        EXPECT_TRUE(PumpUntil("the child let go waited for", [&] { return !processes::Unwaited(held[i]); }));
    }
}
