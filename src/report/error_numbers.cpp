/*
 * Turns a caught failure or an errno value into one of the program's error numbers, and a number
 * into a message with cause and advice. Exceptions are sorted by rethrowing them inside a try
 * block, and file system failures pass through the errno mapping to pick out a full disk. The
 * errno value is fetched separately, for the message to quote in brackets.
 */
#include "report/error_numbers.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

namespace parvane {

int errorNumberOf(std::exception_ptr failure) {
    // Rethrowing a null pointer is undefined, so 0 stands for no failure.
    if (!failure) return 0;
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return errors::OutOfMemory;
    } catch (const std::filesystem::filesystem_error& e) {
        // A full disk is told as such; any other file system failure is a device's.
        const int err = e.code().value();
        // The value is compared with errno constants only in these categories; a code from another
        // one counts as a device failure, whatever its number.
        const bool posix =
            e.code().category() == std::generic_category() || e.code().category() == std::system_category();
        return posix && errorNumberOfErrno(err) == errors::DiskFull ? errors::DiskFull : errors::DeviceIo;
    } catch (...) {
        return errors::StepFailed;
    }
}

int errorNumberOfErrno(int err) {
    switch (err) {
        case ENOSPC:
        // A used-up quota is reported as a full disk.
        case EDQUOT:
            return errors::DiskFull;
        case EIO:
            return errors::DeviceIo;
        default:
            return errors::Access;
    }
}

int errnoOf(std::exception_ptr failure) {
    if (!failure) return 0;
    try {
        std::rethrow_exception(failure);
    } catch (const std::filesystem::filesystem_error& e) {
        const std::error_code ec = e.code();
        if (ec.category() == std::generic_category() || ec.category() == std::system_category())
            return ec.value();
    } catch (...) {
    }
    // Reached for other exceptions too, and for codes whose category gives no errno value.
    return 0;
}

namespace {
struct Meaning {
    int number;
    const char* cause;
    const char* advice;
};
constexpr Meaning kMeanings[] = {
    {errors::StepFailed, "a step could not be carried out",
     "Try again; if it fails again, save your files with Backup and start the program again."},
    {errors::OutOfMemory, "the computer ran out of memory", "Close other programs and try again."},
    {errors::DeviceIo, "the disk or the printer could not be read or written",
     "Check that the disk or printer is connected and working, then try again."},
    {errors::DiskFull, "the disk is full", "Free some space and try again."},
    {errors::Access, "the file or its folder could not be opened or written",
     "Check that the folder is there and that you may write to it, then try again."},
};
}  // namespace

std::string numberedErrorMessage(std::string_view label, int number, int err) {
    std::string text = std::string(label) + " " + std::to_string(number);
    const Meaning* meaning = nullptr;
    for (const Meaning& m : kMeanings)
        if (m.number == number) meaning = &m;
    // An unlisted number yields just the label and number, and `err` is not shown.
    if (!meaning) return text;
    text += ": ";
    text += meaning->cause;
    if (err != 0) text += std::string(" (") + std::strerror(err) + ")";
    text += ". ";
    text += meaning->advice;
    return text;
}

}  // namespace parvane
