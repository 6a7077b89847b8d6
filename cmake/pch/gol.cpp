// The precompiled headers' own target compiles this one empty file; the
// libraries and the tests reuse what it precompiled.
