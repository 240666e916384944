// IMFAttributes over a small table holding the kinds of values the plug-in sets and reads
// (UINT32, UINT64, GUID); the other kinds are refused as not implemented.
#pragma once
#include <windows.h>
#include <mferror.h>
#include <mfobjects.h>

#include <vector>

#include "counted.h"

namespace mfdouble {

// Serves as the base of every double object that is an IMFAttributes, be it the plain store or a
// derived interface such as IMFMediaType or IMFSample. Setters go through Store and typed getters
// through Find, over an unsorted vector that holds at most one item per key. Lifetime comes from
// Counted: a new object starts with one reference, which belongs to its creator, and deletes
// itself when the last one is released. Nothing guards the table against use from several threads.
template <class Interface>
class AttributeStore : public Interface, protected Counted {
public:
    // ownIid must be the IID of Interface itself, because QueryInterface hands out an Interface
    // pointer for it.
    explicit AttributeStore(const IID& ownIid) : ownIid_(ownIid) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        // One pointer can answer all three IDs because Interface derives in a single line from
        // IMFAttributes and IUnknown.
        if (riid == IID_IUnknown || riid == IID_IMFAttributes || riid == ownIid_) {
            *out = static_cast<Interface*>(this);
            // The pointer handed out carries its own reference, which the caller has to release.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCount(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseCount(); }

    // The typed getters tell a missing key from a value of another kind, and leave *value
    // untouched in both cases, so a caller can preset a default and ignore the result. There is no
    // conversion: a UINT32 item can't be read with GetUINT64.
    HRESULT STDMETHODCALLTYPE GetUINT32(REFGUID key, UINT32* value) override {
        const Item* item = Find(key);
        if (!item) return MF_E_ATTRIBUTENOTFOUND;
        if (item->type != MF_ATTRIBUTE_UINT32) return MF_E_INVALIDTYPE;
        *value = static_cast<UINT32>(item->number);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUINT64(REFGUID key, UINT64* value) override {
        const Item* item = Find(key);
        if (!item) return MF_E_ATTRIBUTENOTFOUND;
        if (item->type != MF_ATTRIBUTE_UINT64) return MF_E_INVALIDTYPE;
        *value = item->number;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetGUID(REFGUID key, GUID* value) override {
        const Item* item = Find(key);
        if (!item) return MF_E_ATTRIBUTENOTFOUND;
        if (item->type != MF_ATTRIBUTE_GUID) return MF_E_INVALIDTYPE;
        *value = item->guid;
        return S_OK;
    }
    // The setters fill the field their kind uses and give the other a neutral value; the stored
    // type decides which one is read back.
    HRESULT STDMETHODCALLTYPE SetUINT32(REFGUID key, UINT32 value) override {
        return Store(key, MF_ATTRIBUTE_UINT32, value, GUID_NULL);
    }
    HRESULT STDMETHODCALLTYPE SetUINT64(REFGUID key, UINT64 value) override {
        return Store(key, MF_ATTRIBUTE_UINT64, value, GUID_NULL);
    }
    HRESULT STDMETHODCALLTYPE SetGUID(REFGUID key, REFGUID value) override {
        return Store(key, MF_ATTRIBUTE_GUID, 0, value);
    }
    HRESULT STDMETHODCALLTYPE GetItemType(REFGUID key, MF_ATTRIBUTE_TYPE* type) override {
        const Item* item = Find(key);
        if (!item) return MF_E_ATTRIBUTENOTFOUND;
        *type = item->type;
        return S_OK;
    }
    // Succeeds for an absent key too, which lets Store call it without looking first.
    HRESULT STDMETHODCALLTYPE DeleteItem(REFGUID key) override {
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->key == key) {
                items_.erase(it);
                // Erasing invalidates the iterator, so the loop has to end here; as keys are
                // unique, there is no second match to find.
                break;
            }
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DeleteAllItems() override {
        items_.clear();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCount(UINT32* count) override {
        *count = static_cast<UINT32>(items_.size());
        return S_OK;
    }
    // Locking does nothing and gives no exclusion; both calls succeed so that callers using them
    // can carry on.
    HRESULT STDMETHODCALLTYPE LockStore() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnlockStore() override { return S_OK; }

    // From here on the calls fail without touching their output arguments, so a caller that
    // ignores the result reads whatever it had there before.
    HRESULT STDMETHODCALLTYPE GetItem(REFGUID, PROPVARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CompareItem(REFGUID, REFPROPVARIANT, WINBOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Compare(IMFAttributes*, MF_ATTRIBUTES_MATCH_TYPE, WINBOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDouble(REFGUID, double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetStringLength(REFGUID, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetString(REFGUID, LPWSTR, UINT32, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAllocatedString(REFGUID, LPWSTR*, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBlobSize(REFGUID, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBlob(REFGUID, UINT8*, UINT32, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAllocatedBlob(REFGUID, UINT8**, UINT32*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUnknown(REFGUID, REFIID, LPVOID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetItem(REFGUID, REFPROPVARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDouble(REFGUID, double) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetString(REFGUID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBlob(REFGUID, const UINT8*, UINT32) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetUnknown(REFGUID, IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetItemByIndex(UINT32, GUID*, PROPVARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyAllItems(IMFAttributes*) override { return E_NOTIMPL; }

private:
    // number holds both UINT32 and UINT64 values, guid only GUID values; type says which of the
    // two counts.
    struct Item {
        GUID key;
        MF_ATTRIBUTE_TYPE type;
        UINT64 number;
        GUID guid;
    };

    // The result points into items_ and is valid only until the next set or delete, which may move
    // the items. Null means the key is absent.
    const Item* Find(REFGUID key) const {
        for (const Item& item : items_) {
            if (item.key == key) return &item;
        }
        return nullptr;
    }
    // Deleting before appending keeps one item per key and lets the new value change the kind:
    // after SetUINT32 and then SetUINT64 on the same key, GetUINT32 returns MF_E_INVALIDTYPE. A
    // replaced item moves to the end of the table.
    HRESULT Store(REFGUID key, MF_ATTRIBUTE_TYPE type, UINT64 number, REFGUID guid) {
        DeleteItem(key);
        items_.push_back({key, type, number, guid});
        return S_OK;
    }

    const IID ownIid_;
    std::vector<Item> items_;
};

}  // namespace mfdouble
