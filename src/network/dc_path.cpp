#include "network/dc_path.h"

#include <iterator>

namespace msmatch::network {
namespace {

bool groundsAtDc(const Element& element) {
  return (element.kind == ElementKind::shuntStub && element.end == StubEnd::shorted) ||
         element.kind == ElementKind::shuntInductor;
}

// From the first element given inward, until a series capacitor opens the
// path: a short to ground on the way.
template <typename Iterator>
bool groundReached(Iterator first, Iterator last) {
  for (Iterator element = first; element != last; ++element) {
    if (element->kind == ElementKind::seriesCapacitor) return false;
    if (groundsAtDc(*element)) return true;
  }
  return false;
}

}  // namespace

DcPaths dcPaths(const std::vector<Element>& elements, TransistorEnds ends) {
  DcPaths paths;
  if (ends.zb) paths.toGround = groundReached(elements.begin(), elements.end());
  if (ends.za && !paths.toGround)
    paths.toGround = groundReached(elements.rbegin(), elements.rend());
  for (const Element& element : elements) {
    if (element.kind == ElementKind::seriesCapacitor) paths.blocked = true;
  }
  return paths;
}

}  // namespace msmatch::network
