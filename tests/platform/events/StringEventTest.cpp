/*
 * Pins down the listener rules of StringEvent: the order of calls, what counts as the same
 * listener, and what happens when a listener changes or raises the event while it is being raised.
 * The listeners append to a journal owned by the test, so a single comparison checks who was
 * called, in which order and with which text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/StringEvent.h"

using platform::StringEvent;

namespace {

// The label tells instances apart and the "-other" mark tells the two operations apart, so an
// entry such as "a-other:x" names both halves of a listener's identity.
struct Listener {
    std::vector<std::string>* journal;
    std::string label;
    void OnText(const std::string& t) { journal->push_back(label + ":" + t); }
    void OnOther(const std::string& t) { journal->push_back(label + "-other:" + t); }
};

}  // namespace

TEST(StringEvent, RaisesListenersInRegistrationOrderWithTheText) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"}, c{&journal, "c"};
    StringEvent e("events/WallpaperChanged.json");
    e.AddListener(&b, &Listener::OnText);
    e.AddListener(&a, &Listener::OnText);
    e.AddListener(&c, &Listener::OnText);
    e.AddListener(&a, &Listener::OnOther);
    e.Raise("Ocean");
    // Object a is registered second and fourth with different operations, so its two entries stay
    // apart instead of being grouped by owner.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Ocean", "a:Ocean", "c:Ocean", "a-other:Ocean"}));
    EXPECT_EQ(e.Value(), "Ocean");
}

TEST(StringEvent, ListenersAreKeptByIdentity) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    StringEvent e;
    e.AddListener(&a, &Listener::OnText);
    e.AddListener(&a, &Listener::OnText);  // already there: still one
    e.AddListener(&b, &Listener::OnText);
    e.AddListener(&a, &Listener::OnOther);
    // Four additions leave three listeners, since identity is the pair of owner and operation:
    // a/OnText counts once, b/OnText and a/OnOther once each.
    EXPECT_EQ(e.ListenerCount(), 3u);

    e.RemoveListener(&a, &Listener::OnText);   // only that owner and operation
    e.RemoveListener(&b, &Listener::OnOther);  // never added: nothing happens
    EXPECT_TRUE(e.HasListener(&a, &Listener::OnOther));
    EXPECT_FALSE(e.HasListener(&a, &Listener::OnText));
    e.Raise("x");
    EXPECT_EQ(journal, (std::vector<std::string>{"b:x", "a-other:x"}));
}

TEST(StringEvent, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> journal;
    StringEvent e;
    struct SelfRemover {
        StringEvent* e;
        std::vector<std::string>* journal;
        void OnText(const std::string& t) {
            journal->push_back("remover:" + t);
            // Removes itself while the event is still going through its listeners; the adder
            // registered after it must still be called in the same raise.
            e->RemoveListener(this, &SelfRemover::OnText);
        }
    } remover{&e, &journal};
    Listener late{&journal, "late"};
    struct Adder {
        StringEvent* e;
        Listener* late;
        void OnText(const std::string&) { e->AddListener(late, &Listener::OnText); }
    } adder{&e, &late};
    e.AddListener(&remover, &SelfRemover::OnText);
    e.AddListener(&adder, &Adder::OnText);
    e.Raise("1");
    e.Raise("2");
    // Raise "1" calls remover and adder, but not late, which was added midway. Raise "2" finds
    // remover gone and late present; adder adds late again, which changes nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"remover:1", "late:2"}));
}

TEST(StringEvent, ARaiseInsideAListenerDoesNotChangeTheTextOfTheOuterRaise) {
    std::vector<std::string> journal;
    StringEvent e;
    struct Reraiser {
        StringEvent* e;
        std::vector<std::string>* journal;
        void OnText(const std::string& t) {
            journal->push_back("first:" + t);
            // The check on the text ends the recursion: the nested raise passes "inner" and goes
            // no deeper.
            if (t == "outer") e->Raise("inner");
        }
    } first{&e, &journal};
    Listener second{&journal, "second"};
    e.AddListener(&first, &Reraiser::OnText);
    e.AddListener(&second, &Listener::OnText);
    e.Raise("outer");
    // The inner raise runs to its end before the outer one reaches second, which must still get
    // "outer" and not the newer text.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:outer", "first:inner", "second:inner", "second:outer"}));
}
