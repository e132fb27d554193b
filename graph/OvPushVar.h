// SPDX-License-Identifier: MIT
/// \class OvPushVar
/// Sets a variable for the length of a scope.
///
/// The constructor saves the variable's value and assigns a new one; the
/// destructor writes the saved value back, also when the scope is left by an
/// exception:
///
/// \code
///   {
///       OvPushVar<OvGraphNode*> push(s_pStartNode, this);
///       ...                       // s_pStartNode == this here
///   }                             // the previous value is back
/// \endcode
///
/// Scopes nest: each one restores what the enclosing one had set.

#ifndef ORVANBASE_GRAPH_OVPUSHVAR_H
#define ORVANBASE_GRAPH_OVPUSHVAR_H

template <class T>
class OvPushVar {
public:
    /// Saves var's value, remembers var and assigns value to it here, not left to the caller.
    OvPushVar(T& var, const T& value) : m_Saved(var), m_pVar(&var) { var = value; }
    /// A copy would restore the variable twice.
    OvPushVar(const OvPushVar&) = delete;
    OvPushVar& operator=(const OvPushVar&) = delete;
    /// Writes the saved value back.
    virtual ~OvPushVar() { *m_pVar = m_Saved; }

protected:
    T m_Saved; ///< the value the variable had
    T* m_pVar; ///< the variable
};

#endif // ORVANBASE_GRAPH_OVPUSHVAR_H
