#pragma once
// The window front end's part of the command line: `skirmish window`, and the camera pictures of
// `skirmish snapshot --view camera`.

namespace sk {

void InstallFrontend();

}  // namespace sk
