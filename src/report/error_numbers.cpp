#include "report/error_numbers.h"

#include <filesystem>
#include <new>

namespace parvane {

int errorNumberOf(std::exception_ptr failure) {
    if (!failure) return 0;
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return errors::OutOfMemory;
    } catch (const std::filesystem::filesystem_error&) {
        return errors::DeviceIo;
    } catch (...) {
        return errors::StepFailed;
    }
}

}  // namespace parvane
