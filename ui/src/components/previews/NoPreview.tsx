/** The panel a preview shows when it has nothing to show: one or two lines on a dark veil. */
export function NoPreview({ lines }: { lines: string[] }) {
  return (
    <div class="no-preview">
      {lines.map((l, i) => (
        <span key={i}>
          {i > 0 && <br />}
          {l}
        </span>
      ))}
    </div>
  );
}
