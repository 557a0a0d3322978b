// The default texts under the separator in force.
#include "generator/DefaultInput.h"

#include <algorithm>

namespace drahtolin {

THeadspanInput DefaultHeadspanInput(char separator) {
  THeadspanInput input;
  for (std::string* text :
       {&input.SagText, &input.ContactWireHeightText, &input.WireDistanceText}) {
    std::replace(text->begin(), text->end(), ',', separator);
  }
  return input;
}

}  // namespace drahtolin
