/*
 * Checks how an application owns its contexts: adding, looking up, ticking, disposing and
 * releasing them, and keeping one static slot per context type in step. The contexts here write
 * what happens to them into a global journal, and tests compare that journal with an exact
 * expected sequence, so most checks are about order. Journal, counter, slots and failure switch
 * are static state that outlives a test, which is why the fixture resets them before each one.
 * Tests call Take() to drop the entries of their preparation before the step they examine.
 */
#include "framework/common_application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/certificate_policy.h"
#include "framework/context_behavior.h"
#include "framework/i_frame_update_context.h"
#include "framework/module_context.h"

using Corvane::Common::CertificatePolicy;
using Corvane::Common::ContextBehavior;
using Corvane::Common::IFrameUpdateContext;
using Corvane::Common::ModuleContext;

namespace {

using Journal = std::vector<std::string>;

// What the contexts of one test did, in order.
Journal gJournal;
// Counts constructions, not live objects, so a second Alpha in the same test is Alpha2 even while
// Alpha1 still exists.
int gAlphaCount = 0;

// Two empty classes with different run-time types. Contexts here are written for TestApp, so an
// OtherApp is an application of the wrong type for them.
class TestApp : public Corvane::Common::CommonApplication {};
class OtherApp : public Corvane::Common::CommonApplication {};

// A context that notes what happens to it under its name.
class Recorded : public ModuleContext<TestApp> {
public:
    explicit Recorded(std::string name) : _name(std::move(name)) {}
    // The name is still usable here, since members are destroyed after the destructor body. The
    // journal therefore shows when a context is released, separately from when it is disposed.
    ~Recorded() override { Note("destroyed"); }
    void Init() override { Note("init"); }
    void Dispose() override { Note("dispose"); }

protected:
    void Note(const std::string& what) { gJournal.push_back(_name + " " + what); }

private:
    std::string _name;
};

// Numbered, so a test can tell a replaced Alpha from its replacement.
struct Alpha : Recorded {
    Alpha() : Recorded("Alpha" + std::to_string(++gAlphaCount)) {}
};

// Implementing IFrameUpdateContext is what gets a context ticked. Alpha lacks it and so must stay
// out of every frame.
struct Beta : Recorded, IFrameUpdateContext {
    Beta() : Recorded("Beta") {}
    void TickUpdate() override { Note("tick"); }
};

struct Gamma : Recorded, IFrameUpdateContext {
    Gamma() : Recorded("Gamma") {}
    void TickUpdate() override { Note("tick"); }
};

struct BrokenDispose : Recorded {
    BrokenDispose() : Recorded("BrokenDispose") {}
    void Dispose() override {
        // Noted before the throw, so the journal proves that the call was made although it failed.
        Note("dispose");
        throw std::runtime_error("cannot let go");
    }
};

// Its Init() fails while failInit is set.
struct Starter : Recorded {
    Starter() : Recorded("Starter") {}
    void Init() override {
        // Throws before Recorded::Init() can write its note, so a failed start leaves no "init"
        // entry.
        if (failInit) {
            throw std::runtime_error("cannot start");
        }
        Recorded::Init();
    }
    // Static because AddContext creates the object itself, which gives a test no instance to
    // configure before Init() runs.
    inline static bool failInit = false;
};

// Notes what it can reach while it is being added.
struct Explorer : Recorded {
    Explorer() : Recorded("Explorer") {
        // Compares with this instead of testing for null, so another object in the slot does not
        // count as seeing its own.
        Note(ContextBehavior<Explorer>::Context() == this ? "ctor sees its slot" : "ctor before its slot");
    }
    void Init() override {
        Note(ContextBehavior<Explorer>::Context() == this ? "init sees its slot" : "init without its slot");
        TestApp* app = CommonApplication();
        Note(app != nullptr ? "init has its application" : "init without application");
        if (app == nullptr) {
            return;
        }
        // Alpha has to be added before Explorer. Otherwise this lookup throws std::out_of_range
        // out of Init(), as it stands outside the try block.
        app->GetContext<Alpha>();
        Note("init reaches Alpha");
        try {
            // The application stores a context after its Init() has returned, so at this point the
            // lookup by type is expected to fail even though the static slot is already set.
            app->GetContext<Explorer>();
            Note("init reaches itself");
        } catch (const std::out_of_range&) {
            Note("init cannot reach itself");
        }
    }
};

// A game component reading its context from the static slot.
struct HudComponent : ContextBehavior<Beta> {};

// Named after the class under test, so the suite reads CommonApplication.
class CommonApplication : public ::testing::Test {
protected:
    // The slots are static and would otherwise still hold what an earlier test put there. The
    // counter goes back to zero so that the first Alpha of each test is Alpha1.
    void SetUp() override {
        gJournal.clear();
        gAlphaCount = 0;
        ContextBehavior<Alpha>::Inject(nullptr);
        ContextBehavior<Beta>::Inject(nullptr);
        ContextBehavior<Starter>::Inject(nullptr);
        Starter::failInit = false;
    }
    // The journal since the last call.
    Journal Take() { return std::exchange(gJournal, {}); }
};

}  // namespace

TEST_F(CommonApplication, AddContextInjectsSlotAndApplicationBeforeInitAndStoresTheContextLast) {
    TestApp app;
    app.AddContext<Alpha>();
    Explorer& inspector = app.AddContext<Explorer>();
    EXPECT_EQ(Take(), (Journal{"Alpha1 init", "Explorer ctor before its slot", "Explorer init sees its slot",
                               "Explorer init has its application", "Explorer init reaches Alpha",
                               "Explorer init cannot reach itself"}));
    EXPECT_EQ(&app.GetContext<Explorer>(), &inspector);
    EXPECT_EQ(ContextBehavior<Explorer>::Context(), &inspector);
}

TEST_F(CommonApplication, AskingForAContextNeverAddedFailsNamingItsType) {
    TestApp app;
    app.AddContext<Alpha>();
    try {
        app.GetContext<Beta>();
        FAIL() << "GetContext<Beta> returned";
    } catch (const std::out_of_range& failure) {
        EXPECT_NE(std::string(failure.what()).find("Beta"), std::string::npos) << failure.what();
    }
}

TEST_F(CommonApplication, TicksOnlyTheContextsThatWantAFrameInTheOrderOfAddition) {
    TestApp app;
    app.TickUpdate();  // nothing to tick
    // Gamma goes in before Beta, so the order of addition differs from the alphabetical one and
    // the expected ticks can tell them apart.
    app.AddContext<Gamma>();
    app.AddContext<Alpha>();
    app.AddContext<Beta>();
    Take();
    app.TickUpdate();
    EXPECT_EQ(Take(), (Journal{"Gamma tick", "Beta tick"}));
}

TEST_F(CommonApplication, DisposeDisposesInTheOrderOfAdditionThenReleasesNewestFirst) {
    TestApp app;
    app.AddContext<Beta>();
    app.AddContext<Alpha>();
    Take();
    // Works in two passes: both contexts are disposed before the first is destroyed, so a context
    // being disposed can still count on the others to exist.
    app.Dispose();
    EXPECT_EQ(Take(), (Journal{"Beta dispose", "Alpha1 dispose", "Alpha1 destroyed", "Beta destroyed"}));
    EXPECT_THROW(app.GetContext<Beta>(), std::out_of_range);
    EXPECT_EQ(HudComponent::Context(), nullptr);  // no component is left with a destroyed context
    app.TickUpdate();
    EXPECT_TRUE(Take().empty());
}

TEST_F(CommonApplication, FailingDisposeLeavesAtOnceAndKeepsEveryContext) {
    TestApp app;
    app.AddContext<Alpha>();
    app.AddContext<BrokenDispose>();
    Beta& beta = app.AddContext<Beta>();
    Take();
    // The exception ends the first pass at BrokenDispose. Beta is thus not disposed, and the
    // second pass, which would destroy contexts and clear slots, does not start.
    EXPECT_THROW(app.Dispose(), std::runtime_error);
    EXPECT_EQ(Take(), (Journal{"Alpha1 dispose", "BrokenDispose dispose"}));
    EXPECT_EQ(&app.GetContext<Beta>(), &beta);
    EXPECT_EQ(HudComponent::Context(), &beta);
}

TEST_F(CommonApplication, AddingATypeAgainReplacesItInPlaceWithoutDisposingIt) {
    TestApp app;
    app.AddContext<Alpha>();
    app.AddContext<Beta>();
    // Alpha2 takes over the position of Alpha1, ahead of Beta, while the application keeps the
    // replaced object until it releases everything.
    Alpha& second = app.AddContext<Alpha>();
    EXPECT_EQ(Take(), (Journal{"Alpha1 init", "Beta init", "Alpha2 init"}));  // Alpha1 is still alive
    EXPECT_EQ(&app.GetContext<Alpha>(), &second);
    EXPECT_EQ(ContextBehavior<Alpha>::Context(), &second);

    app.Dispose();
    // Alpha2 is disposed before Beta because it inherited the first position, and Beta is released
    // first because it holds the last one. Alpha1 goes at the very end and gets no dispose.
    EXPECT_EQ(Take(), (Journal{"Alpha2 dispose", "Beta dispose", "Beta destroyed", "Alpha2 destroyed",
                               "Alpha1 destroyed"}));
}

TEST_F(CommonApplication, DisposeContextDisposesAPresentContextOnce) {
    TestApp app;
    app.DisposeContext<Alpha>();  // not there: nothing
    app.AddContext<Alpha>();
    app.AddContext<Beta>();
    Take();

    // Removes the context from the lookup and clears its slot as well, so the second call below
    // finds nothing and the later Dispose() deals with Beta alone.
    app.DisposeContext<Alpha>();
    EXPECT_EQ(Take(), (Journal{"Alpha1 dispose", "Alpha1 destroyed"}));
    EXPECT_THROW(app.GetContext<Alpha>(), std::out_of_range);
    EXPECT_EQ(ContextBehavior<Alpha>::Context(), nullptr);
    app.DisposeContext<Alpha>();
    EXPECT_TRUE(Take().empty());

    app.Dispose();
    EXPECT_EQ(Take(), (Journal{"Beta dispose", "Beta destroyed"}));
}

TEST_F(CommonApplication, ContextWhoseInitFailsIsNotAddedAndLeavesTheSlotAsItWas) {
    TestApp app;
    Starter& working = app.AddContext<Starter>();
    Take();
    Starter::failInit = true;
    // The slot is set before Init() runs, so at the moment of failure it points to the new object.
    // It has to be put back to the earlier context, or it would be left pointing to a destroyed
    // one.
    EXPECT_THROW(app.AddContext<Starter>(), std::runtime_error);
    EXPECT_EQ(&app.GetContext<Starter>(), &working);
    EXPECT_EQ(ContextBehavior<Starter>::Context(), &working);
    // The single entry belongs to the failed newcomer, since the working Starter is still found by
    // the lookup above.
    EXPECT_EQ(Take(), (Journal{"Starter destroyed"}));

    TestApp empty;
    // The same failure with no earlier Starter in this application: the type must stay unknown to
    // it.
    EXPECT_THROW(empty.AddContext<Starter>(), std::runtime_error);
    EXPECT_THROW(empty.GetContext<Starter>(), std::out_of_range);
}

TEST_F(CommonApplication, DestroyingWithoutDisposeReleasesNewestFirstWithoutDisposing) {
    {
        // The inner scope makes the application's destructor run before the journal is read.
        // Releasing follows the same newest-first order as Dispose(), but writes no "dispose"
        // entries.
        TestApp app;
        app.AddContext<Alpha>();
        app.AddContext<Beta>();
        Take();
    }
    EXPECT_EQ(Take(), (Journal{"Beta destroyed", "Alpha1 destroyed"}));
}

TEST_F(CommonApplication, ANewApplicationTakesOverTheStaticSlots) {
    auto first = std::make_unique<TestApp>();
    Beta& old = first->AddContext<Beta>();
    EXPECT_EQ(HudComponent::Context(), &old);
    first->Dispose();
    first.reset();

    TestApp second;
    Beta& fresh = second.AddContext<Beta>();
    // Compared with the new object rather than for being different from the old one, because the
    // allocator may reuse the same address.
    EXPECT_EQ(HudComponent::Context(), &fresh);
}

TEST_F(CommonApplication, ConstructionRequiresValidServerCertificates) {
    // The requirement is static state that applications built by earlier tests have already
    // switched on. Resetting and asserting it first ties the change to the constructor call below.
    CertificatePolicy::Reset();
    ASSERT_FALSE(CertificatePolicy::ValidCertificatesRequired());
    TestApp app;
    EXPECT_TRUE(CertificatePolicy::ValidCertificatesRequired());
}

TEST_F(CommonApplication, ContextSeesItsApplicationOnlyAsTheTypeItExpects) {
    TestApp ours;
    OtherApp theirs;
    EXPECT_EQ(ours.AddContext<Alpha>().CommonApplication(), &ours);
    // Alpha expects a TestApp. Inside an OtherApp it gets null instead of a pointer of the wrong
    // type, so code in a context has to check the pointer.
    EXPECT_EQ(theirs.AddContext<Alpha>().CommonApplication(), nullptr);
}

TEST_F(CommonApplication, EveryContextHasItsOwnBus) {
    TestApp app;
    Alpha& alpha = app.AddContext<Alpha>();
    Beta& beta = app.AddContext<Beta>();
    EXPECT_NE(&alpha.EventAggregator(), &beta.EventAggregator());
}

TEST_F(CommonApplication, AContextBelongsToOneApplicationOnly) {
    TestApp app;
    Alpha& alpha = app.AddContext<Alpha>();
    // AddContext has already injected the application, so a second Inject is rejected even when it
    // names the same one.
    EXPECT_THROW(alpha.Inject(&app), std::logic_error);
}
