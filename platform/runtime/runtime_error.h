#pragma once
// A run-time failure inside an operation: a number and a description, as the Windows
// run-time reports them. Caught at the operation's boundary, shown, and turned into false.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace korva::platform {

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int32_t number, std::string description)
        : std::runtime_error(description),
          m_number(number),
          m_description(std::move(description)) {}
    int32_t number() const { return m_number; }
    const std::string& description() const { return m_description; }

private:
    int32_t m_number;
    std::string m_description;
};

// The run-time's own failure numbers that the system meets.
namespace err {
constexpr int32_t InvalidProcedureCall = 5;
constexpr int32_t Overflow = 6;
constexpr int32_t SubscriptOutOfRange = 9;
constexpr int32_t DivisionByZero = 11;
constexpr int32_t TypeMismatch = 13;
constexpr int32_t BadFileName = 52;
constexpr int32_t FileNotFound = 53;
constexpr int32_t FileAlreadyOpen = 55;
constexpr int32_t DeviceIOError = 57;
constexpr int32_t FileAlreadyExists = 58;
constexpr int32_t DiskFull = 61;
constexpr int32_t PermissionDenied = 70;
constexpr int32_t PathFileAccessError = 75;
constexpr int32_t PathNotFound = 76;
constexpr int32_t ObjectRequired = 424;
constexpr int32_t InvalidUseOfNull = 94;
constexpr int32_t ObjectVariableNotSet = 91;
constexpr int32_t KeyAlreadyAssociated = 457;
}  // namespace err

// Throws the run-time failure `number` with its standard description.
[[noreturn]] void raise(int32_t number);
// Throws the failure `number` with the description given.
[[noreturn]] void raise(int32_t number, const std::string& description);

// The object a reference holds, or the run-time failure (91) of using an empty reference.
template <class T>
T& required(const std::shared_ptr<T>& p) {
    if (!p) raise(err::ObjectVariableNotSet);
    return *p;
}
// The standard description of a run-time failure number.
std::string errorDescription(int32_t number);

}  // namespace korva::platform
