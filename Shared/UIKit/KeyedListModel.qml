import QtQuick

// A ListModel kept in step with a list of flat objects by their `key` role:
// rows whose key stays are moved and updated in place, so the views made for
// them live on (and their transitions run only for rows that come or go).
//   KeyedListModel { id: rows; key: "rowID" }
//   onItemsChanged: rows.follow(items.map(item => ({rowID: item.id, text: item.text})))
ListModel {
    id: keyed

    property string key: "rowID"

    function indexOf(value, from) {
        for (let i = from; i < count; ++i) {
            if (get(i)[key] === value)
                return i
        }
        return -1
    }

    function follow(items) {
        const wanted = items.map(item => item[key])
        for (let i = count - 1; i >= 0; --i) {
            if (!wanted.includes(get(i)[key]))
                remove(i)
        }
        for (let i = 0; i < items.length; ++i) {
            const found = indexOf(wanted[i], i)
            if (found < 0) {
                insert(i, items[i])
                continue
            }
            if (found !== i)
                move(found, i, 1)
            set(i, items[i])
        }
    }
}
