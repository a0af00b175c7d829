// The message queue of the calling thread, sending and dispatching, and the
// default window procedure's device-free part.
#include <cctype>
#include <deque>

#include "common/core_internal.h"

namespace plat {
namespace {

// The quit request is a flag beside the deque, not an entry in it, so it cannot overtake posted
// messages. A second PostQuitMessage before delivery only replaces the exit code.
struct Queue {
    std::deque<Message> posted;
    bool quitRequested = false;
    int exitCode = 0;
};
// One queue per thread: a message goes to the thread that posts it, whichever window it names.
thread_local Queue g_Queue;

LResult CallProc(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (!IsWindow(window) || window->proc == nullptr) return 0;
    return window->proc(window, message, wParam, lParam);
}

}  // namespace

// A null window is accepted and makes a thread message, which can be taken from the queue but
// which DispatchMessage answers with 0.
bool PostMessage(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window != nullptr && !IsWindow(window)) return false;
    g_Queue.posted.push_back(Message{window, message, wParam, lParam});
    return true;
}

LResult SendMessage(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
    return CallProc(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    g_Queue.quitRequested = true;
    g_Queue.exitCode = exitCode;
}

// The programs never read character messages, so nothing is generated here.
void TranslateMessage(const Message&) {}

LResult DispatchMessage(const Message& msg) {
    if (msg.window == nullptr) return 0;  // thread messages have no procedure
    return CallProc(msg.window, msg.message, msg.wParam, msg.lParam);
}

namespace detail {

void QueueMessage(const Message& msg) { g_Queue.posted.push_back(msg); }

// Even a peek (remove false) drops dead messages, but only from the front; one behind a live
// message goes when it gets there. msg may be null when only the answer matters.
bool TakeMessage(Message* msg, bool remove) {
    // Messages for windows destroyed after they were posted are dropped.
    while (!g_Queue.posted.empty() && g_Queue.posted.front().window != nullptr &&
           !IsWindow(g_Queue.posted.front().window)) {
        g_Queue.posted.pop_front();
    }
    if (!g_Queue.posted.empty()) {
        if (msg != nullptr) *msg = g_Queue.posted.front();
        if (remove) g_Queue.posted.pop_front();
        return true;
    }
    if (g_Queue.quitRequested) {
        if (msg != nullptr) *msg = Message{nullptr, MSG_QUIT, static_cast<WParam>(g_Queue.exitCode), 0};
        // A peek leaves the request standing; taking it clears it, so each request yields MSG_QUIT
        // once.
        if (remove) g_Queue.quitRequested = false;
        return true;
    }
    return false;
}

// A pending quit request counts as content here, so a queue with nothing posted may still not be
// empty.
bool QueueEmpty() { return !TakeMessage(nullptr, false); }

void ClearQueue() { g_Queue = Queue{}; }

// vk is compared with the upper-case letter: "&File" answers to 'F'. The first pop-up that matches
// wins.
int PopupForMnemonic(const Menu* menu, std::uint8_t vk) {
    if (menu == nullptr) return -1;
    for (std::size_t i = 0; i < menu->popups.size(); ++i) {
        const std::string& title = menu->popups[i].title;
        for (std::size_t c = 0; c + 1 < title.size(); ++c) {
            if (title[c] != '&') continue;
            if (title[c + 1] == '&') {
                // Steps over both marks of "&&", so in "A&&B &C" the mnemonic is C and not B.
                ++c;
                continue;
            }
            unsigned char letter = static_cast<unsigned char>(title[c + 1]);
            if (std::toupper(letter) == vk) return static_cast<int>(i);
            // Only the first single '&' of a title counts; the search goes on with the next
            // pop-up.
            break;
        }
    }
    return -1;
}

// "Save && E&xit" becomes "Save & Exit"; a lone '&' at the end is dropped.
std::string MenuDisplayText(const std::string& text) {
    std::string shown;
    for (std::size_t c = 0; c < text.size(); ++c) {
        if (text[c] == '&') {
            if (c + 1 < text.size() && text[c + 1] == '&') {
                shown += '&';
                ++c;
            }
            continue;
        }
        shown += text[c];
    }
    return shown;
}

LResult DefaultProc(Window* window, std::uint32_t message, WParam wParam, LParam, int* popup) {
    if (popup != nullptr) *popup = -1;
    switch (message) {
        case MSG_CLOSE: DestroyWindow(window); return 0;
        case MSG_SYSKEYDOWN: {
            std::uint8_t vk = static_cast<std::uint8_t>(wParam & 0xFF);
            if (vk == 0x73) {  // Alt+F4
                // Posted, not handled here, so the close passes through the window's own
                // procedure, which may deal with MSG_CLOSE before it gets to DestroyWindow above.
                PostMessage(window, MSG_CLOSE, 0, 0);
                return 0;
            }
            if (popup != nullptr) *popup = PopupForMnemonic(GetMenu(window), vk);
            return 0;
        }
        default: return 0;
    }
}

}  // namespace detail
}  // namespace plat
