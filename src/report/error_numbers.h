#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace parvane {

// The error numbers the program shows, one list for every message that carries one.
namespace errors {
inline constexpr int StepFailed = 5;  // a step that could not be carried out
inline constexpr int OutOfMemory = 7;
inline constexpr int DeviceIo = 57;  // device input/output error
inline constexpr int DiskFull = 61;
inline constexpr int Access = 75;  // path or file access error
}  // namespace errors

// The number shown for a failure that ended a run: out of memory, a file system failure
// (by its reason), or any other step that could not be carried out.
int errorNumberOf(std::exception_ptr failure);

// The number shown for a file operation that failed with `err` (an errno value): a full disk,
// a device fault, or otherwise an access error.
int errorNumberOfErrno(int err);

// The system's reason behind a failure that ended a run (an errno value), 0 when it gave none.
int errnoOf(std::exception_ptr failure);

// A numbered message in words: `label` and the number, what it means, the system's own
// reason for `err` when there is one, and what to do:
// "Error # 61: the disk is full (No space left on device). Free some space and try again."
std::string numberedErrorMessage(std::string_view label, int number, int err = 0);

}  // namespace parvane
