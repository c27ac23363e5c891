// Circular doubly linked lists whose nodes live inside their records.
#pragma once

// An empty list is a head that points at itself.
struct link_t {
    link_t* prev = nullptr;
    link_t* next = nullptr;
};

inline void COM_LinkClear(link_t& head) { head.prev = head.next = &head; }

// The node's own pointers stay as they were.
inline void COM_LinkRemove(link_t& node) {
    node.next->prev = node.prev;
    node.prev->next = node.next;
}

inline void COM_LinkInsertBefore(link_t& node, link_t& before) {
    node.next = &before;
    node.prev = before.prev;
    node.prev->next = &node;
    before.prev = &node;
}
