/* qsort for the libraries the web build compiles, sorting as the desktop's C library does.
 *
 * The desktop's C library sorts with a merge sort, so elements that compare equal keep their
 * order; the browser's C library does not. libimagequant orders its palette with qsort, where
 * colours often compare equal, so with the browser's sort a picture imported on the page would
 * get its colours in another order than on the desktop. scripts/web.sh compiles libimagequant
 * with qsort named kx_stable_qsort, which is this. */
#include <stdlib.h>
#include <string.h>

typedef int (*compare_fn)(const void *, const void *);

/* Sorts the `count` elements at `base` by merging sorted halves through `spare`, as big. */
static void merge_sort(unsigned char *base, unsigned char *spare, size_t count, size_t size,
                       compare_fn compare) {
    if (count < 2) return;
    const size_t left = count / 2;
    merge_sort(base, spare, left, size, compare);
    merge_sort(base + left * size, spare, count - left, size, compare);
    unsigned char *a = base, *a_end = base + left * size;
    unsigned char *b = a_end, *b_end = base + count * size;
    unsigned char *out = spare;
    while (a < a_end && b < b_end) {
        /* Equal elements come from the left half first, which keeps them in order. */
        if (compare(a, b) <= 0) {
            memcpy(out, a, size);
            a += size;
        } else {
            memcpy(out, b, size);
            b += size;
        }
        out += size;
    }
    memcpy(out, a, (size_t)(a_end - a));
    out += a_end - a;
    memcpy(out, b, (size_t)(b_end - b));
    memcpy(base, spare, count * size);
}

void kx_stable_qsort(void *base, size_t count, size_t size, compare_fn compare) {
    if (count < 2 || size == 0) return;
    unsigned char *spare = malloc(count * size);
    if (!spare) abort(); /* the few hundred entries of a palette always fit */
    merge_sort(base, spare, count, size, compare);
    free(spare);
}
