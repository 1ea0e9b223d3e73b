// Keeps the core fixture library non-empty whatever fixtures exist.
namespace parvane::testing_support {
int coreSupportAnchor = 0;
}
