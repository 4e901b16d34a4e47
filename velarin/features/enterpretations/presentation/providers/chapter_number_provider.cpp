#include "chapter_number_provider.h"

namespace velarin {

const ServiceProvider<IntegerState> chapterNumberProvider{
    "chapterNumberProvider", [](ProviderContainer &) { return std::make_unique<IntegerState>(1); }};

} // namespace velarin
