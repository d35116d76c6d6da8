/* A Duktape header of the right release. */
#define DUK_VERSION                       20700L
