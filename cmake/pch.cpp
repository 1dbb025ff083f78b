// The shared precompiled headers are built by a target of their own, which needs one file.
