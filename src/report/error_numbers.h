#pragma once

#include <exception>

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

}  // namespace parvane
