// Sorting of pointer arrays and of lists. A comparison takes two records and returns a signed
// 16-bit value, negative when the first orders before the second.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/lists.h"
#include "base/memory.h"

namespace kx {

// A gap sort that leaves the array largest first: cmp(a[i], a[j]) is not negative for i < j.
// The colour-fitting and frame-index code sort arrays directly and rely on that order.
template <class T, class Compare>
void sort_array(T** a, int n, Compare cmp) {
    if (n < 2) return;
    for (int gap = n / 2; gap > 0; gap /= 2) {
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int i = 0; i < n - gap; ++i) {
                if (int16_t(cmp(a[i], a[i + gap])) < 0) {
                    T* t = a[i];
                    a[i] = a[i + gap];
                    a[i + gap] = t;
                    exchanged = true;
                }
            }
        }
    }
}

// Returns the new first node of the list in ascending order. The array sort leaves the nodes
// largest first, so relinking each one to the one before it turns the order round. When the
// pointer array cannot be had the list comes back as it was.
template <class Node, class Compare>
Node* sort_list(Node* list, Compare cmp) {
    const int n = list_length(list);
    if (n < 2) return list;
    Node** array = static_cast<Node**>(mem_alloc(uint32_t(n) * sizeof(Node*)));
    if (!array) return list;
    int i = 0;
    for (Node* node = list; node; node = node->next) array[i++] = node;
    sort_array(array, n, cmp);
    array[0]->next = nullptr;
    for (i = 1; i < n; ++i) array[i]->next = array[i - 1];
    Node* head = array[n - 1];
    mem_free(array);
    return head;
}

// Names in plain byte order, so upper case sorts before lower case.
template <class Node>
Node* sort_names(Node* list) {
    return sort_list(list, [](const Node* a, const Node* b) {
        const int order = std::strcmp(a->name, b->name);
        return int16_t(order < 0 ? -1 : order > 0 ? 1 : 0);
    });
}

}  // namespace kx
