// Nothing of its own: the target that owns this file makes the precompiled
// header that the test programs reuse.
