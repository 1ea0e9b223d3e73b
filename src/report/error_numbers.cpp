/*
 * Turns an exception or an errno value into one of the numbers in errors, with a catch-all on both
 * paths so that each failure gets a number.
 */
#include "report/error_numbers.h"

#include <cerrno>
#include <filesystem>
#include <new>

namespace parvane {

int errorNumberOf(std::exception_ptr failure) {
    if (!failure) return 0;
    try {
        // Rethrowing reveals the type the pointer holds; the handlers below catch it again, so
        // nothing escapes.
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return errors::OutOfMemory;
    } catch (const std::filesystem::filesystem_error&) {
        return errors::DeviceIo;
    } catch (...) {
        return errors::StepFailed;
    }
}

int errorNumberOfErrno(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return errors::DiskFull;
        case EIO:
            return errors::DeviceIo;
        default:
            return errors::Access;
    }
}

}  // namespace parvane
