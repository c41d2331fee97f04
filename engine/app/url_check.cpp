/*
 * Decides whether a link may be opened and makes arbitrary text printable for the log. The check
 * walks the link once from left to right, through scheme, host, optional port and tail, with one
 * index marking how far it has got. Each stage accepts listed characters and returns a reason at
 * the first thing that does not fit.
 */
#include "engine/app/url_check.hpp"

#include <fmt/format.h>

namespace croc {

namespace {

// `prefix` must be in lower case, since only `text` is folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool hostChar(char c) {
    return isAlnum(c) || c == '.' || c == '-';
}

bool tailChar(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;  // controls, space, DEL and anything beyond ASCII
    return c != '"' && c != '\'' && c != '\\' && c != '`';
}

}  // namespace

std::optional<std::string> urlProblem(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > maxUrlLength) return fmt::format("longer than {} characters", maxUrlLength);
    std::size_t at = 0;
    if (startsWithNoCase(url, "https://")) {
        at = 8;
    } else if (startsWithNoCase(url, "http://")) {
        at = 7;
    } else {
        return "only http and https links open";
    }
    const std::size_t hostStart = at;
    while (at < url.size() && hostChar(url[at]))
        ++at;
    std::string_view host = url.substr(hostStart, at - hostStart);
    if (host.empty()) return at < url.size() ? "the host has a character a host name cannot have" : "no host";
    if (!isAlnum(host.front()) || host.find("..") != std::string_view::npos)
        return "the host is not a host name";
    if (at < url.size() && url[at] == ':') {
        const std::size_t portStart = ++at;
        // Stopping at six digits keeps `value` below a million, so it cannot overflow, yet still
        // lets the size test see that a port is too long. 65535 passes, 65536 does not.
        while (at < url.size() && isDigit(url[at]) && at - portStart < 6)
            ++at;
        std::string_view port = url.substr(portStart, at - portStart);
        int value = 0;
        for (char c : port)
            value = value * 10 + (c - '0');
        if (port.empty() || port.size() > 5 || value < 1 || value > 65535) return "a bad port";
    }
    if (at == url.size()) return std::nullopt;
    const char next = url[at];
    if (next != '/' && next != '?' && next != '#') return "the host has a character a host name cannot have";
    for (; at < url.size(); ++at)
        if (!tailChar(url[at])) return fmt::format("a character a link cannot have at position {}", at);
    return std::nullopt;
}

std::string printable(std::string_view text, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The limit counts escaped output and is tested before each input byte, so an escape is
        // never split.
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        // Where char is signed, bytes from 0x80 up would be negative and print wrongly as hex.
        auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 || u >= 0x7f) {
            out += fmt::format("\\x{:02x}", u);
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace croc
