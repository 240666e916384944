// Code the host's patched sites jump to. Each stub is entered with the host's registers and stack
// as they are at the patched instruction and leaves by a jump to a fixed host address (the sprite
// stubs return from the host routine instead).
#pragma once

namespace wideview {

// FOV loads: the load the host was about to make, multiplied by fovScale.
void FovStubEaxEcx228A();
void FovStubEdiB4A();
void FovStubEdiB4B();
void FovStubEsiB4A();
void FovStubEsp9C();
void FovStubEaxEcx228B();
void FovStubEsiB4B();
void FovStubEsiB4C();
void FovStubActiveCamera();

// Sprite projection: square sprites on any screen shape.
void SpriteStubA();
void SpriteStubB();

// Layout: screen positions and sizes from W, H and the scale record.
void TextScaleStub();
void RightAnchorStub();
void GapOffsetStub();
void FarMarginStub();
void FarFactorStub();
void StatsColumnStub();

}  // namespace wideview
