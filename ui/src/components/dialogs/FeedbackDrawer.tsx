// The support form: fields, a small rich-text editor and the send flow.
import type { ComponentChildren } from 'preact';
import { useEffect, useId, useRef } from 'preact/hooks';
import { translate, type TranslationKey } from '../../i18n/i18n';
import { feedbackOpen } from '../../state/dialogs';
import {
  clearFeedback,
  feedbackError,
  feedbackForm,
  feedbackStatus,
  registerEditorClear,
  SUBJECT_PREFIX,
  SUBJECTS,
  submitFeedback,
  type Subject,
} from '../../state/feedback';
import { Drawer } from '../common/Drawer';

const close = () => (feedbackOpen.value = false);

function ToolButton({ label, onPress, children }: { label: TranslationKey; onPress: () => void; children: ComponentChildren }) {
  return (
    <button
      type="button"
      class="button icon-button"
      title={translate(label)}
      aria-label={translate(label)}
      // Acting on the press keeps the focus, and so the selection, in the editor.
      onPointerDown={(e) => {
        e.preventDefault();
        onPress();
      }}
      onKeyDown={(e) => {
        if (e.key === 'Enter' || e.key === ' ') {
          e.preventDefault();
          onPress();
        }
      }}
    >
      {children}
    </button>
  );
}

const glyph = (d: string) => (
  <svg width="16" height="16" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true">
    <path d={d} />
  </svg>
);

export function FeedbackDrawer() {
  const editor = useRef<HTMLDivElement>(null);
  const imageInput = useRef<HTMLInputElement>(null);
  const ids = { name: useId(), company: useId(), email: useId(), subject: useId() };
  const form = feedbackForm.value;
  const status = feedbackStatus.value;
  const sending = status === 'sending';
  useEffect(() => registerEditorClear(() => editor.current && (editor.current.innerHTML = '')), []);

  const set = (changes: Partial<typeof form>) => (feedbackForm.value = { ...feedbackForm.value, ...changes });
  const command = (name: string, value?: string) => {
    editor.current?.focus();
    document.execCommand(name, false, value);
  };
  const insertLink = () => {
    const url = window.prompt(translate('feedback.urlPrompt'), 'https://');
    if (url) command('createLink', url);
  };
  const insertImage = (file: File | undefined) => {
    if (!file) return;
    const reader = new FileReader();
    reader.onload = () => command('insertImage', String(reader.result));
    reader.onerror = () => console.warn('cannot read the image:', reader.error);
    reader.readAsDataURL(file);
  };
  const send = () => {
    const el = editor.current;
    void submitFeedback(el?.innerHTML ?? '', el?.innerText ?? '');
  };

  const statusLine =
    status === 'invalid' ? (
      <p class="form-status warning">{translate('feedback.invalidMsg')}</p>
    ) : status === 'invalidEmail' ? (
      <p class="form-status warning">{translate('feedback.invalidEmailMsg')}</p>
    ) : status === 'sent' ? (
      <p class="form-status ok">{translate('feedback.sentMsg')}</p>
    ) : status === 'error' ? (
      <p class="form-status error selectable">{translate('feedback.sendFailedMsg', { error: feedbackError.value })}</p>
    ) : null;

  return (
    <Drawer
      title={translate('feedback.title')}
      width="min(480px, 96vw)"
      slideFrom={480}
      backdrop={0.45}
      onClose={close}
      className="feedback-drawer"
      footer={
        <div class="form-actions">
          <button type="button" class="button" disabled={sending} onClick={clearFeedback}>
            {translate('feedback.clear')}
          </button>
          <button type="button" class="button primary" disabled={sending} onClick={send}>
            {sending && <span class="spinner dark" aria-hidden="true" />}
            {sending ? translate('feedback.sending') : translate('feedback.send')}
          </button>
        </div>
      }
    >
      <div class="field">
        <label class="field-label" for={ids.name}>{translate('feedback.name')}</label>
        <input id={ids.name} type="text" name="name" value={form.name} onInput={(e) => set({ name: e.currentTarget.value })} />
      </div>
      <div class="field">
        <label class="field-label" for={ids.company}>{translate('feedback.company')}</label>
        <input id={ids.company} type="text" name="company" value={form.company} onInput={(e) => set({ company: e.currentTarget.value })} />
      </div>
      <div class="field">
        <label class="field-label" for={ids.email}>{translate('feedback.email')}</label>
        <input
          id={ids.email}
          type="email"
          name="email"
          value={form.email}
          onInput={(e) => {
            set({ email: e.currentTarget.value });
            if (status === 'invalid' || status === 'invalidEmail') feedbackStatus.value = 'idle';
          }}
        />
      </div>
      <div class="field">
        <label class="field-label" for={ids.subject}>{translate('feedback.subject')}</label>
        <select id={ids.subject} name="subject" value={form.subject} onChange={(e) => set({ subject: e.currentTarget.value as Subject })}>
          {SUBJECTS.map((s) => (
            <option key={s.value} value={s.value}>
              {SUBJECT_PREFIX + translate(s.key)}
            </option>
          ))}
        </select>
      </div>
      <div class="editor-box">
        <div class="editor-toolbar" role="toolbar" aria-label={translate('feedback.formattingAria')}>
          <ToolButton label="feedback.bold" onPress={() => command('bold')}>{glyph('M7 5h6a3.5 3.5 0 0 1 0 7H7zM7 12h7a3.5 3.5 0 0 1 0 7H7z')}</ToolButton>
          <ToolButton label="feedback.italic" onPress={() => command('italic')}>{glyph('M10 5h8M6 19h8M14 5l-4 14')}</ToolButton>
          <ToolButton label="feedback.underline" onPress={() => command('underline')}>{glyph('M7 4v7a5 5 0 0 0 10 0V4M5 20h14')}</ToolButton>
          <span class="editor-separator" />
          <ToolButton label="feedback.bulletList" onPress={() => command('insertUnorderedList')}>{glyph('M9 6h11M9 12h11M9 18h11M4 6h.01M4 12h.01M4 18h.01')}</ToolButton>
          <ToolButton label="feedback.numberedList" onPress={() => command('insertOrderedList')}>{glyph('M10 6h10M10 12h10M10 18h10M4 5h1v4M4 15h2l-2 3h2')}</ToolButton>
          <span class="editor-separator" />
          <ToolButton label="feedback.insertLink" onPress={insertLink}>{glyph('M10 14a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1 1M14 10a4 4 0 0 0-5.7 0l-3 3a4 4 0 0 0 5.7 5.7l1-1')}</ToolButton>
          <ToolButton label="feedback.insertImage" onPress={() => imageInput.current?.click()}>{glyph('M4 5h16v14H4zM4 15l4-4 5 5M14 13l2-2 4 4M15 8h.01')}</ToolButton>
        </div>
        <div
          ref={editor}
          class="editor selectable"
          contentEditable
          role="textbox"
          aria-multiline="true"
          aria-label={translate('feedback.title')}
          onInput={() => {
            if (feedbackStatus.value === 'invalid') feedbackStatus.value = 'idle';
          }}
        />
        <input
          ref={imageInput}
          type="file"
          accept="image/*"
          hidden
          onChange={(e) => {
            insertImage(e.currentTarget.files?.[0]);
            e.currentTarget.value = '';
          }}
        />
      </div>
      {statusLine}
    </Drawer>
  );
}
