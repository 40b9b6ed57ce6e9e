/*
 * Turns a failure number into a thrown RuntimeError: callers give the number, alone or with a text
 * of their own, and raise looks up the standard description only when they give none.
 */
#include "platform/runtime/runtime_error.h"

namespace korva::platform {

std::string errorDescription(int32_t number) {
    switch (number) {
        case err::InvalidProcedureCall: return "Invalid procedure call or argument";
        case err::Overflow: return "Overflow";
        case err::SubscriptOutOfRange: return "Subscript out of range";
        case err::DivisionByZero: return "Division by zero";
        case err::TypeMismatch: return "Type mismatch";
        case err::BadFileName: return "Bad file name or number";
        case err::FileNotFound: return "File not found";
        case err::FileAlreadyOpen: return "File already open";
        case err::DeviceIOError: return "Device I/O error";
        case err::FileAlreadyExists: return "File already exists";
        case err::DiskFull: return "Disk full";
        case err::PermissionDenied: return "Permission denied";
        case err::PathFileAccessError: return "Path/File access error";
        case err::PathNotFound: return "Path not found";
        case err::ObjectRequired: return "Object required";
        case err::InvalidUseOfNull: return "Invalid use of Null";
        case err::ObjectVariableNotSet: return "Object variable or With block variable not set";
        case err::KeyAlreadyAssociated:
            return "This key is already associated with an element of this collection";
        // A number outside the list still gets a text, never an empty string: 1000, for one, ends
        // here.
        default: return "Application-defined or object-defined error";
    }
}

// raise(53) throws number 53 with "File not found"; required() comes through here with 91 when its
// reference is empty.
void raise(int32_t number) { throw RuntimeError(number, errorDescription(number)); }

// The text goes in as given, even when empty; the number is not looked up.
void raise(int32_t number, const std::string& description) {
    throw RuntimeError(number, description);
}

}  // namespace korva::platform
