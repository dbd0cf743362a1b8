/*
 * Keeps the table that leads from a command's leading words to its handler, and the word walk that
 * cuts script lines. Registration splits a prefix with the same walk that later splits a line, so
 * both agree on blanks, quotes and comments. Match looks for the longest joined prefix, and
 * RestAfter yields the raw text behind it. The table lives in one shared Registry that takes no
 * lock.
 */
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"

#include <map>

namespace host {

namespace {
struct Registry {
    std::map<std::string, ScenarioHandler> byPrefix;  // prefix words joined by one space
    // Caps the first try in Match, so a long line builds no keys that are longer than every
    // prefix.
    size_t longest = 0;                               // most words of any prefix
    std::vector<std::function<void(ScenarioContext&)>> markHooks;
};
// The local static is built on the first call, so a static initialiser in another file can
// register whatever order the files are initialised in.
Registry& Commands() {
    static Registry registry;
    return registry;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && (IsBlank(s[e - 1]) || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.substr(b, e - b);
}

// Walks text word by word: calls f(begin, end) with the raw span of each word, quotes included.
// A word starting with # ends the walk (a comment).
template <class F>
void ForEachWord(const std::string& text, F&& f) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        // The # counts only at the start of a word: a#b is one word, and "#x" in quotes starts
        // with the quote.
        if (i >= text.size() || text[i] == '#') return;
        size_t begin = i;
        bool quoted = false;
        // A quote that is never closed runs to the end of the text, blanks included.
        while (i < text.size() && (quoted || !IsBlank(text[i]))) {
            if (text[i] == '"') quoted = !quoted;
            ++i;
        }
        if (!f(begin, i)) return;
    }
}
}  // namespace

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// ---- registry ----

bool ScenarioRegistry::Register(const std::string& prefix, ScenarioHandler handler) {
    std::vector<std::string> words = Split(prefix);
    std::string key;
    for (const std::string& w : words) key += (key.empty() ? "" : " ") + w;
    Registry& r = Commands();
    // Registering the same words again replaces the earlier handler.
    r.byPrefix[key] = std::move(handler);
    if (words.size() > r.longest) r.longest = words.size();
    return true;
}

bool ScenarioRegistry::RegisterMarkHook(std::function<void(ScenarioContext&)> hook) {
    Commands().markHooks.push_back(std::move(hook));
    return true;
}

void ScenarioRegistry::RunMarkHooks(ScenarioContext& ctx) {
    for (auto& hook : Commands().markHooks) hook(ctx);
}

const ScenarioHandler* ScenarioRegistry::Match(const std::vector<std::string>& words, size_t& prefixWords) {
    const Registry& r = Commands();
    // Longest first: with longest at 3, "expect file live Ocean" tries "expect file live", then
    // "expect file", then "expect".
    for (size_t n = std::min(r.longest, words.size()); n > 0; --n) {
        std::string key;
        for (size_t i = 0; i < n; ++i) key += (i ? " " : "") + words[i];
        auto it = r.byPrefix.find(key);
        if (it != r.byPrefix.end()) {
            prefixWords = n;
            // Points into the map's node, which stays valid while other prefixes are added.
            return &it->second;
        }
    }
    return nullptr;
}

std::vector<std::string> ScenarioRegistry::Prefixes() {
    std::vector<std::string> out;
    for (const auto& [key, handler] : Commands().byPrefix) out.push_back(key);
    return out;
}

// ---- line helpers ----

std::vector<std::string> ScenarioRegistry::Split(const std::string& line) {
    std::vector<std::string> words;
    ForEachWord(line, [&](size_t b, size_t e) {
        std::string w;
        // Quotes vanish wherever they stand, and a bare pair of quotes still gives one empty word.
        for (size_t i = b; i < e; ++i)
            if (line[i] != '"') w += line[i];
        words.push_back(std::move(w));
        return true;
    });
    return words;
}

std::string ScenarioRegistry::StripComment(const std::string& line) {
    size_t end = 0;
    ForEachWord(line, [&](size_t, size_t e) {
        end = e;
        return true;
    });
    return line.substr(0, end);
}

std::string ScenarioRegistry::Unquote(const std::string& text) {
    std::string t = Trim(text);
    // The second quote must be the last character, so "a" "b" keeps all its quotes.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"' && t.find('"', 1) == t.size() - 1)
        return t.substr(1, t.size() - 2);
    return t;
}

std::string ScenarioRegistry::RestAfter(const std::string& text, size_t n) {
    std::string clean = StripComment(text);
    // With fewer than n words the walk never moves start, and the rest comes out empty.
    size_t start = clean.size();
    size_t seen = 0;
    if (n == 0) start = 0;
    ForEachWord(clean, [&](size_t, size_t e) {
        if (++seen == n) {
            start = e;
            return false;
        }
        return true;
    });
    return Unquote(clean.substr(start));
}

}  // namespace host
