#pragma once

namespace solario {

// Whether messages on the terminal are to be in Japanese: the user's locale says so.
bool UserReadsJapanese();

} // namespace solario
