// Singly linked lists. Almost every collection of the program is a list of records whose first
// field is `next`, the pointer to the following record (null ends the list); a named list's
// records also have a `name`, a NUL-terminated string. The operations work on any such record
// type. Nodes and names belong to the allocator.
#pragma once

#include <cstring>

#include "base/memory.h"

namespace kx {

template <class Node>
int list_length(const Node* list) {
    int count = 0;
    for (; list; list = list->next) ++count;
    return count;
}

// The node at a 0-based index, or null when the list is shorter.
template <class Node>
Node* list_at(Node* list, int index) {
    if (index < 0) return nullptr;
    for (; list && index > 0; list = list->next) --index;
    return list;
}

// The 0-based index of that very node (compared by address), or -1.
template <class Node>
int list_index(const Node* list, const Node* node) {
    for (int index = 0; list; list = list->next, ++index) {
        if (list == node) return index;
    }
    return -1;
}

// The first node whose name is exactly the given one (case matters), or null.
template <class Node>
Node* list_find_name(const char* name, Node* list) {
    for (; list; list = list->next) {
        if (std::strcmp(list->name, name) == 0) return list;
    }
    return nullptr;
}

template <class Node>
void list_free(Node* list) {
    while (list) {
        Node* next = list->next;
        mem_free(list);
        list = next;
    }
}

template <class Node>
void named_list_free(Node* list) {
    while (list) {
        Node* next = list->next;
        mem_free_if(const_cast<char*>(list->name));
        mem_free(list);
        list = next;
    }
}

}  // namespace kx
