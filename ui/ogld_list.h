// The generic doubly linked list with a cursor, used for the application's
// windows and the trace's window trees.  The list owns its nodes and the
// copies of the items; the cursor (current) is moved by the traversal and
// search operations, and the delete operation acts on it, so only one
// traversal of a list may be under way at a time.
#pragma once

#include <cstddef>
#include <cstdint>

struct OgldListNode {
    OgldListNode *next;
    OgldListNode *prev;
    void *data;   // a heap copy of the item
};

struct OgldList {
    OgldListNode *head;
    OgldListNode *tail;
    OgldListNode *current;
    int32_t count;
};

// Equality test of a search: 1 when the node's data matches the key.
using OgldListEqual = int (*)(const void *data, const void *key);

void ogldListInit(OgldList *list);
void ogldListInsertItemAtHead(OgldList *list, const void *item, size_t size);
void ogldListInsertItemAtTail(OgldList *list, const void *item, size_t size);
int ogldListSearchList(OgldList *list, const void *key, OgldListEqual equal);
void ogldListDeleteItem(OgldList *list);
void ogldListDeleteList(OgldList *list);
OgldListNode *ogldListHead(OgldList *list);
OgldListNode *ogldListTail(OgldList *list);
OgldListNode *ogldListNext(OgldList *list);
OgldListNode *ogldListPrev(OgldList *list);

// The equality test of the callers whose items start with a 32-bit id.
int ogldListEqualId(const void *data, const void *key);
