/* A Duktape header of another release. */
#define DUK_VERSION                       20600L
