// The generic doubly linked list with a cursor.
#include "ogld_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ogld_report.h"

namespace {

// A failed allocation or a missing node leaves the lists unusable: report and end.
[[noreturn]] void ListFail(int line, const char *text)
{
    ogldErrorReport(__FILE_NAME__, line, text);
    std::exit(1);
}

// A new node holding a copy of size bytes of item.
OgldListNode *ListMakeNode(const void *item, size_t size)
{
    auto *node = static_cast<OgldListNode *>(std::calloc(1, sizeof(OgldListNode)));
    if (!node) {
        std::printf("ListMakeNode: Malloc error\n");
        ListFail(__LINE__, "Malloc error");
    }
    node->data = std::malloc(size > 0 ? size : 1);
    if (!node->data)
        ListFail(__LINE__, "Malloc error");
    if (size > 0)
        std::memcpy(node->data, item, size);
    return node;
}

void ListFreeNode(OgldListNode *node)
{
    std::free(node->data);
    std::free(node);
}

}  // namespace

// Empty a header without freeing anything.
void ogldListInit(OgldList *list)
{
    list->head = nullptr;
    list->tail = nullptr;
    list->current = nullptr;
    list->count = 0;
}

// Copy the item into a new first node; the cursor moves onto it.
void ogldListInsertItemAtHead(OgldList *list, const void *item, size_t size)
{
    OgldListNode *node = ListMakeNode(item, size);
    node->next = list->head;
    if (list->head)
        list->head->prev = node;
    else
        list->tail = node;
    list->head = node;
    list->current = node;
    ++list->count;
}

// Copy the item into a new last node; the cursor moves onto it.
void ogldListInsertItemAtTail(OgldList *list, const void *item, size_t size)
{
    OgldListNode *node = ListMakeNode(item, size);
    node->prev = list->tail;
    if (list->tail)
        list->tail->next = node;
    else
        list->head = node;
    list->tail = node;
    list->current = node;
    ++list->count;
}

// Leave the cursor on the first node that matches key and answer 1, else 0.
int ogldListSearchList(OgldList *list, const void *key, OgldListEqual equal)
{
    for (OgldListNode *n = list->head; n; n = n->next) {
        if (equal(n->data, key) == 1) {
            list->current = n;
            return 1;
        }
    }
    list->current = nullptr;
    return 0;
}

// Unlink and free the node under the cursor.  The cursor goes to the new
// head, to the next node, or to the new tail, as the node's place was.
void ogldListDeleteItem(OgldList *list)
{
    OgldListNode *node = list->current;
    if (!node)
        ListFail(__LINE__, "Pointer to list node is NULL");
    if (node == list->head && node == list->tail) {
        list->head = list->tail = list->current = nullptr;
    } else if (node == list->head) {
        list->head = node->next;
        list->head->prev = nullptr;
        list->current = list->head;
    } else if (node == list->tail) {
        list->tail = node->prev;
        list->tail->next = nullptr;
        list->current = list->tail;
    } else {
        node->prev->next = node->next;
        node->next->prev = node->prev;
        list->current = node->next;
    }
    ListFreeNode(node);
    --list->count;
}

// Free every node and copy, then empty the header.
void ogldListDeleteList(OgldList *list)
{
    OgldListNode *n = list->head;
    while (n) {
        OgldListNode *next = n->next;
        ListFreeNode(n);
        n = next;
    }
    ogldListInit(list);
}

OgldListNode *ogldListHead(OgldList *list)
{
    list->current = list->head;
    return list->current;
}

OgldListNode *ogldListTail(OgldList *list)
{
    list->current = list->tail;
    return list->current;
}

// Move the cursor one node on; none past the end.
OgldListNode *ogldListNext(OgldList *list)
{
    if (list->current)
        list->current = list->current->next;
    return list->current;
}

// Move the cursor one node back; none before the start.
OgldListNode *ogldListPrev(OgldList *list)
{
    if (list->current)
        list->current = list->current->prev;
    return list->current;
}

// Items that begin with a 64-bit id (a handle or an XID, which are as wide
// as a pointer here) are equal when the whole ids are.
int ogldListEqualId(const void *data, const void *key)
{
    int64_t a, b;
    std::memcpy(&a, data, sizeof a);
    std::memcpy(&b, key, sizeof b);
    return a == b ? 1 : 0;
}
