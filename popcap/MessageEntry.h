#pragma once
// One window message as the application's window procedure queues it for the game's input
// processing: the message identifier and its two parameters.
#include <cstdint>
#include <memory>

namespace tarvo::popcap {

class MessageEntry {
public:
    MessageEntry(std::uint32_t message, std::uint32_t wparam, std::uint32_t lparam)
        : m_record(std::make_unique<Record>(Record{message, wparam, lparam})) {}
    MessageEntry(const MessageEntry& other) : m_record(std::make_unique<Record>(*other.m_record)) {}
    MessageEntry& operator=(const MessageEntry& other) {
        *m_record = *other.m_record;
        return *this;
    }

    std::uint32_t message() const { return m_record->message; }
    std::uint32_t wparam() const { return m_record->wparam; }
    std::uint32_t lparam() const { return m_record->lparam; }

private:
    struct Record {
        std::uint32_t message;
        std::uint32_t wparam;
        std::uint32_t lparam;
    };
    std::unique_ptr<Record> m_record;
};

} // namespace tarvo::popcap
